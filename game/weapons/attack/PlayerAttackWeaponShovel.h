#pragma once
#include "game/weapons/attack/PlayerAttackWeaponSolo.h"

/// The character's Shovel (base weapon); bound to its record in data.
class PlayerAttackWeaponShovel : public PlayerAttackWeaponSolo {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponShovel> schema);
};
