#pragma once
#include "game/weapons/attack/PlayerAttackWeaponCraft.h"

/// The character's WheelChairBattery (crafted weapon); bound to its record in data.
class PlayerAttackWeaponWheelchairBattery : public PlayerAttackWeaponCraft {
public:
    static void Describe(engine::SchemaBuilder<PlayerAttackWeaponWheelchairBattery> schema);
};
