#pragma once
#include "game/weapons/attack/PlayerAttackWeaponCraft.h"

/// The character's SawBow (crafted weapon); bound to its record in data.
class PlayerAttackWeaponSawBow : public PlayerAttackWeaponCraft {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponSawBow> schema);
};
