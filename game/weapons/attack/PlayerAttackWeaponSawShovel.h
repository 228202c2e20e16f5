#pragma once
#include "game/weapons/attack/PlayerAttackWeaponCraft.h"

/// The character's SawShovel (crafted weapon); bound to its record in data.
class PlayerAttackWeaponSawShovel : public PlayerAttackWeaponCraft {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponSawShovel> schema);
};
