/*
 * Loads the BowShovel attack weapon through the craft base's schema, adding no fields.
 */
#include "game/weapons/attack/PlayerAttackWeaponBowShovel.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponBowShovel::Describe(engine::SchemaBuilder<PlayerAttackWeaponBowShovel> schema) {
    PlayerAttackWeaponCraft::Describe(schema.As<PlayerAttackWeaponCraft>());
}
