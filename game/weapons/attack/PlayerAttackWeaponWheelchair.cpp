/*
 * Describes this base weapon through PlayerAttackWeaponSolo, and inherits the Awake that clones
 * WeaponSolo.
 */
#include "game/weapons/attack/PlayerAttackWeaponWheelchair.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponWheelchair::Describe(engine::SchemaBuilder<PlayerAttackWeaponWheelchair> schema) {
    PlayerAttackWeaponSolo::Describe(schema.As<PlayerAttackWeaponSolo>());
}
