/*
 * Loads the BowBattery attack weapon through the craft base's schema, adding no fields.
 */
#include "game/weapons/attack/PlayerAttackWeaponBowBattery.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponBowBattery::Describe(engine::SchemaBuilder<PlayerAttackWeaponBowBattery> schema) {
    PlayerAttackWeaponCraft::Describe(schema.As<PlayerAttackWeaponCraft>());
}
