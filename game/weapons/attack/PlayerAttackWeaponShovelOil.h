#pragma once
#include "game/weapons/attack/PlayerAttackWeaponCraft.h"

/// The character's ShovelOil (crafted weapon); bound to its record in data.
class PlayerAttackWeaponShovelOil : public PlayerAttackWeaponCraft {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponShovelOil> schema);
};
