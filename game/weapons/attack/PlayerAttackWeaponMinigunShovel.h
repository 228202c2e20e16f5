#pragma once
#include "game/weapons/attack/PlayerAttackWeaponCraft.h"

/// The character's MingiunShovel (crafted weapon); bound to its record in data.
class PlayerAttackWeaponMinigunShovel : public PlayerAttackWeaponCraft {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponMinigunShovel> schema);
};
