#pragma once
#include "game/weapons/attack/PlayerAttackWeaponCraft.h"

/// The character's WheelChairOil (crafted weapon); bound to its record in data.
class PlayerAttackWeaponWheelchairOil : public PlayerAttackWeaponCraft {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponWheelchairOil> schema);
};
