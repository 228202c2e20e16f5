/*
 * Loads the MinigunShovel attack weapon through the craft base's schema, adding no fields.
 */
#include "game/weapons/attack/PlayerAttackWeaponMinigunShovel.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponMinigunShovel::Describe(engine::SchemaBuilder<PlayerAttackWeaponMinigunShovel> schema) {
    PlayerAttackWeaponCraft::Describe(schema.As<PlayerAttackWeaponCraft>());
}
