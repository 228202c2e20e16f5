#pragma once
#include "game/weapons/attack/PlayerAttackWeaponSolo.h"

/// The character's Bow (base weapon); bound to its record in data.
class PlayerAttackWeaponBow : public PlayerAttackWeaponSolo {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponBow> schema);
};
