/*
 * Loads the MinigunBattery attack weapon through the craft base's schema, adding no fields.
 */
#include "game/weapons/attack/PlayerAttackWeaponMinigunBattery.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponMinigunBattery::Describe(engine::SchemaBuilder<PlayerAttackWeaponMinigunBattery> schema) {
    PlayerAttackWeaponCraft::Describe(schema.As<PlayerAttackWeaponCraft>());
}
