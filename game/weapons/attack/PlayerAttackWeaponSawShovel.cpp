/*
 * Builds this crafted weapon's schema from what PlayerAttackWeaponCraft describes, with no
 * additions.
 */
#include "game/weapons/attack/PlayerAttackWeaponSawShovel.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponSawShovel::Describe(engine::SchemaBuilder<PlayerAttackWeaponSawShovel> schema) {
    PlayerAttackWeaponCraft::Describe(schema.As<PlayerAttackWeaponCraft>());
}
