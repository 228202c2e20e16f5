#pragma once
#include "game/weapons/attack/PlayerAttackWeaponCraft.h"

/// The character's BowBattery (crafted weapon); bound to its record in data.
class PlayerAttackWeaponBowBattery : public PlayerAttackWeaponCraft {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponBowBattery> schema);
};
