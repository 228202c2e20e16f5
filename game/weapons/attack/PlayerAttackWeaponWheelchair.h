#pragma once
#include "game/weapons/attack/PlayerAttackWeaponSolo.h"

/// The character's WheelChair (base weapon); bound to its record in data.
class PlayerAttackWeaponWheelchair : public PlayerAttackWeaponSolo {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponWheelchair> schema);
};
