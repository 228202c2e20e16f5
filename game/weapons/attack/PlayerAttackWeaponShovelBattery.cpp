/*
 * Leaves the whole description of this crafted weapon to PlayerAttackWeaponCraft and adds no
 * field.
 */
#include "game/weapons/attack/PlayerAttackWeaponShovelBattery.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponShovelBattery::Describe(engine::SchemaBuilder<PlayerAttackWeaponShovelBattery> schema) {
    PlayerAttackWeaponCraft::Describe(schema.As<PlayerAttackWeaponCraft>());
}
