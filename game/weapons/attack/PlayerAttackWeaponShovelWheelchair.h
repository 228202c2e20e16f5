#pragma once
#include "game/weapons/attack/PlayerAttackWeaponCraft.h"

/// The character's ShovelWheelChair (crafted weapon); bound to its record in data.
class PlayerAttackWeaponShovelWheelchair : public PlayerAttackWeaponCraft {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponShovelWheelchair> schema);
};
