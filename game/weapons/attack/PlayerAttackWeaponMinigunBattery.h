#pragma once
#include "game/weapons/attack/PlayerAttackWeaponCraft.h"

/// The character's MinigunBattery (crafted weapon); bound to its record in data.
class PlayerAttackWeaponMinigunBattery : public PlayerAttackWeaponCraft {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponMinigunBattery> schema);
};
