#pragma once
#include "game/weapons/attack/PlayerAttackWeaponSolo.h"

/// The character's Saw (base weapon); bound to its record in data.
class PlayerAttackWeaponSaw : public PlayerAttackWeaponSolo {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponSaw> schema);
};
