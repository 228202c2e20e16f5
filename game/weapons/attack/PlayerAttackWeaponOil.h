#pragma once
#include "game/weapons/attack/PlayerAttackWeaponSolo.h"

/// The character's Oil (base weapon); bound to its record in data.
class PlayerAttackWeaponOil : public PlayerAttackWeaponSolo {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponOil> schema);
};
