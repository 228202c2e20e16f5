/*
 * Describes this crafted weapon through PlayerAttackWeaponCraft, so its data holds just the
 * inherited fields.
 */
#include "game/weapons/attack/PlayerAttackWeaponSawBattery.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponSawBattery::Describe(engine::SchemaBuilder<PlayerAttackWeaponSawBattery> schema) {
    PlayerAttackWeaponCraft::Describe(schema.As<PlayerAttackWeaponCraft>());
}
