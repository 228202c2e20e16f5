#pragma once
#include "game/weapons/attack/PlayerAttackWeaponCraft.h"

/// The character's SawWheelChair (crafted weapon); bound to its record in data.
class PlayerAttackWeaponSawWheelchair : public PlayerAttackWeaponCraft {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponSawWheelchair> schema);
};
