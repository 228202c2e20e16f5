/*
 * Forwards the schema to PlayerAttackWeaponCraft; a field added to this class must be registered
 * here.
 */
#include "game/weapons/attack/PlayerAttackWeaponSawMinigun.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponSawMinigun::Describe(engine::SchemaBuilder<PlayerAttackWeaponSawMinigun> schema) {
    PlayerAttackWeaponCraft::Describe(schema.As<PlayerAttackWeaponCraft>());
}
