/*
 * Loads the Bow attack weapon through the solo base's schema, adding no fields.
 */
#include "game/weapons/attack/PlayerAttackWeaponBow.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponBow::Describe(engine::SchemaBuilder<PlayerAttackWeaponBow> schema) {
    PlayerAttackWeaponSolo::Describe(schema.As<PlayerAttackWeaponSolo>());
}
