#pragma once
#include "game/weapons/attack/PlayerAttackWeaponCraft.h"

/// The character's SawOil (crafted weapon); bound to its record in data.
class PlayerAttackWeaponSawOil : public PlayerAttackWeaponCraft {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponSawOil> schema);
};
