#pragma once
#include "game/weapons/attack/PlayerAttackWeaponCraft.h"

/// The character's SawBattery (crafted weapon); bound to its record in data.
class PlayerAttackWeaponSawBattery : public PlayerAttackWeaponCraft {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponSawBattery> schema);
};
