#pragma once
#include "game/weapons/attack/PlayerAttackWeaponCraft.h"

/// The character's BowWheelChair (crafted weapon); bound to its record in data.
class PlayerAttackWeaponBowWheelChair : public PlayerAttackWeaponCraft {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponBowWheelChair> schema);
};
