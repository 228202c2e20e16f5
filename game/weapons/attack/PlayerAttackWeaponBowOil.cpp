/*
 * Loads the BowOil attack weapon through the craft base's schema, adding no fields.
 */
#include "game/weapons/attack/PlayerAttackWeaponBowOil.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponBowOil::Describe(engine::SchemaBuilder<PlayerAttackWeaponBowOil> schema) {
    PlayerAttackWeaponCraft::Describe(schema.As<PlayerAttackWeaponCraft>());
}
