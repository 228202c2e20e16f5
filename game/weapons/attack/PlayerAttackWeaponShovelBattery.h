#pragma once
#include "game/weapons/attack/PlayerAttackWeaponCraft.h"

/// The character's ShovelBattery (crafted weapon); bound to its record in data.
class PlayerAttackWeaponShovelBattery : public PlayerAttackWeaponCraft {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponShovelBattery> schema);
};
