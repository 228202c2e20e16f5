/*
 * Registers this crafted weapon's data by passing its schema to PlayerAttackWeaponCraft, adding no
 * fields.
 */
#include "game/weapons/attack/PlayerAttackWeaponMinigunWheelchair.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponMinigunWheelchair::Describe(engine::SchemaBuilder<PlayerAttackWeaponMinigunWheelchair> schema) {
    PlayerAttackWeaponCraft::Describe(schema.As<PlayerAttackWeaponCraft>());
}
