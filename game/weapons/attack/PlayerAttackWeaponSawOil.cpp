/*
 * Builds this crafted weapon's schema from the PlayerAttackWeaponCraft description and nothing
 * more.
 */
#include "game/weapons/attack/PlayerAttackWeaponSawOil.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponSawOil::Describe(engine::SchemaBuilder<PlayerAttackWeaponSawOil> schema) {
    PlayerAttackWeaponCraft::Describe(schema.As<PlayerAttackWeaponCraft>());
}
