/*
 * Leaves this crafted weapon's schema to PlayerAttackWeaponCraft; the type differs from its
 * siblings by class alone.
 */
#include "game/weapons/attack/PlayerAttackWeaponShovelOil.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponShovelOil::Describe(engine::SchemaBuilder<PlayerAttackWeaponShovelOil> schema) {
    PlayerAttackWeaponCraft::Describe(schema.As<PlayerAttackWeaponCraft>());
}
