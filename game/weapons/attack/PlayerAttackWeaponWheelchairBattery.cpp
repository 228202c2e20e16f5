/*
 * Describes this crafted weapon through PlayerAttackWeaponCraft, the parent that its two-part
 * siblings share.
 */
#include "game/weapons/attack/PlayerAttackWeaponWheelchairBattery.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponWheelchairBattery::Describe(engine::SchemaBuilder<PlayerAttackWeaponWheelchairBattery> schema) {
    PlayerAttackWeaponCraft::Describe(schema.As<PlayerAttackWeaponCraft>());
}
