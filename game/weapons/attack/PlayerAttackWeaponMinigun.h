#pragma once
#include "game/weapons/attack/PlayerAttackWeaponSolo.h"

/// The character's Minigun (base weapon); bound to its record in data.
class PlayerAttackWeaponMinigun : public PlayerAttackWeaponSolo {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponMinigun> schema);
};
