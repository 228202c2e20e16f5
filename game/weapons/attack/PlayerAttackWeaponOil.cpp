/*
 * Describes this base weapon entirely through PlayerAttackWeaponSolo, whose WeaponSolo field it
 * inherits.
 */
#include "game/weapons/attack/PlayerAttackWeaponOil.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponOil::Describe(engine::SchemaBuilder<PlayerAttackWeaponOil> schema) {
    PlayerAttackWeaponSolo::Describe(schema.As<PlayerAttackWeaponSolo>());
}
