/*
 * Loads the Minigun attack weapon through the solo base's schema, adding no fields.
 */
#include "game/weapons/attack/PlayerAttackWeaponMinigun.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponMinigun::Describe(engine::SchemaBuilder<PlayerAttackWeaponMinigun> schema) {
    PlayerAttackWeaponSolo::Describe(schema.As<PlayerAttackWeaponSolo>());
}
