/*
 * Loads the Battery attack weapon through the solo base's schema, adding no fields.
 */
#include "game/weapons/attack/PlayerAttackWeaponBattery.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponBattery::Describe(engine::SchemaBuilder<PlayerAttackWeaponBattery> schema) {
    PlayerAttackWeaponSolo::Describe(schema.As<PlayerAttackWeaponSolo>());
}
