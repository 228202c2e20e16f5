#pragma once
#include "game/weapons/attack/PlayerAttackWeaponCraft.h"

/// The character's BowOil (crafted weapon); bound to its record in data.
class PlayerAttackWeaponBowOil : public PlayerAttackWeaponCraft {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponBowOil> schema);
};
