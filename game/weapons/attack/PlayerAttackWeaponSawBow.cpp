/*
 * Forwards the schema to PlayerAttackWeaponCraft, so the inherited description is the whole
 * record.
 */
#include "game/weapons/attack/PlayerAttackWeaponSawBow.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponSawBow::Describe(engine::SchemaBuilder<PlayerAttackWeaponSawBow> schema) {
    PlayerAttackWeaponCraft::Describe(schema.As<PlayerAttackWeaponCraft>());
}
