#pragma once
#include "game/weapons/attack/PlayerAttackWeaponCraft.h"

/// The character's BowShovel (crafted weapon); bound to its record in data.
class PlayerAttackWeaponBowShovel : public PlayerAttackWeaponCraft {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponBowShovel> schema);
};
