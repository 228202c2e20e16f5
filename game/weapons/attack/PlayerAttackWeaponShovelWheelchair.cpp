/*
 * Hands this crafted weapon's schema up to PlayerAttackWeaponCraft, which supplies its complete
 * set of fields.
 */
#include "game/weapons/attack/PlayerAttackWeaponShovelWheelchair.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponShovelWheelchair::Describe(engine::SchemaBuilder<PlayerAttackWeaponShovelWheelchair> schema) {
    PlayerAttackWeaponCraft::Describe(schema.As<PlayerAttackWeaponCraft>());
}
