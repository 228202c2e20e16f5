#pragma once
#include "game/weapons/attack/PlayerAttackWeaponCraft.h"

/// The character's MinigunOil (crafted weapon); bound to its record in data.
class PlayerAttackWeaponMinigunOil : public PlayerAttackWeaponCraft {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponMinigunOil> schema);
};
