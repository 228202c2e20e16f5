/*
 * Loads the MinigunOil attack weapon through the craft base's schema, adding no fields.
 */
#include "game/weapons/attack/PlayerAttackWeaponMinigunOil.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponMinigunOil::Describe(engine::SchemaBuilder<PlayerAttackWeaponMinigunOil> schema) {
    PlayerAttackWeaponCraft::Describe(schema.As<PlayerAttackWeaponCraft>());
}
