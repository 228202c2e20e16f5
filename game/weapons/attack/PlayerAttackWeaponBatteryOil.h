#pragma once
#include "game/weapons/attack/PlayerAttackWeaponCraft.h"

/// The character's BatteryOil (crafted weapon); bound to its record in data.
class PlayerAttackWeaponBatteryOil : public PlayerAttackWeaponCraft {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponBatteryOil> schema);
};
