#pragma once
#include "game/weapons/attack/PlayerAttackWeaponCraft.h"

/// The character's SawMinigun (crafted weapon); bound to its record in data.
class PlayerAttackWeaponSawMinigun : public PlayerAttackWeaponCraft {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponSawMinigun> schema);
};
