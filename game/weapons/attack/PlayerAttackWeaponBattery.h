#pragma once
#include "game/weapons/attack/PlayerAttackWeaponSolo.h"

/// The character's Battery (base weapon); bound to its record in data.
class PlayerAttackWeaponBattery : public PlayerAttackWeaponSolo {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponBattery> schema);
};
