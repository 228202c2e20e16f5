/*
 * Loads the BowMinigun attack weapon through the craft base's schema, adding no fields.
 */
#include "game/weapons/attack/PlayerAttackWeaponBowMinigun.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponBowMinigun::Describe(engine::SchemaBuilder<PlayerAttackWeaponBowMinigun> schema) {
    PlayerAttackWeaponCraft::Describe(schema.As<PlayerAttackWeaponCraft>());
}
