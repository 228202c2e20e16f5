#pragma once
#include "game/weapons/attack/PlayerAttackWeaponCraft.h"

/// The character's BowMinigun (crafted weapon); bound to its record in data.
class PlayerAttackWeaponBowMinigun : public PlayerAttackWeaponCraft {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponBowMinigun> schema);
};
