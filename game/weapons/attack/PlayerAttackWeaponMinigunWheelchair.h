#pragma once
#include "game/weapons/attack/PlayerAttackWeaponCraft.h"

/// The character's MinigunWheelChair (crafted weapon); bound to its record in data.
class PlayerAttackWeaponMinigunWheelchair : public PlayerAttackWeaponCraft {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponMinigunWheelchair> schema);
};
