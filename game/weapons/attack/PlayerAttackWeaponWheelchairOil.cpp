/*
 * Describes this crafted weapon through PlayerAttackWeaponCraft; its own Describe contributes no
 * field.
 */
#include "game/weapons/attack/PlayerAttackWeaponWheelchairOil.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponWheelchairOil::Describe(engine::SchemaBuilder<PlayerAttackWeaponWheelchairOil> schema) {
    PlayerAttackWeaponCraft::Describe(schema.As<PlayerAttackWeaponCraft>());
}
