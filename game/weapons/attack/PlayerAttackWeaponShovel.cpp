/*
 * Describes this base weapon through PlayerAttackWeaponSolo, which registers the WeaponSolo field
 * for it.
 */
#include "game/weapons/attack/PlayerAttackWeaponShovel.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponShovel::Describe(engine::SchemaBuilder<PlayerAttackWeaponShovel> schema) {
    PlayerAttackWeaponSolo::Describe(schema.As<PlayerAttackWeaponSolo>());
}
