/*
 * Loads the BowWheelChair attack weapon through the craft base's schema, adding no fields.
 */
#include "game/weapons/attack/PlayerAttackWeaponBowWheelChair.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponBowWheelChair::Describe(engine::SchemaBuilder<PlayerAttackWeaponBowWheelChair> schema) {
    PlayerAttackWeaponCraft::Describe(schema.As<PlayerAttackWeaponCraft>());
}
