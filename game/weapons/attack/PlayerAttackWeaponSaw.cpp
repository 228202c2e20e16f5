/*
 * Describes this base weapon through PlayerAttackWeaponSolo; the class registers no field itself.
 */
#include "game/weapons/attack/PlayerAttackWeaponSaw.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponSaw::Describe(engine::SchemaBuilder<PlayerAttackWeaponSaw> schema) {
    PlayerAttackWeaponSolo::Describe(schema.As<PlayerAttackWeaponSolo>());
}
