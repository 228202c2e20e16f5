/*
 * Loads the BatteryOil attack weapon through the craft base's schema, adding no fields.
 */
#include "game/weapons/attack/PlayerAttackWeaponBatteryOil.h"

#include "engine/data/Schema.h"

void PlayerAttackWeaponBatteryOil::Describe(engine::SchemaBuilder<PlayerAttackWeaponBatteryOil> schema) {
    PlayerAttackWeaponCraft::Describe(schema.As<PlayerAttackWeaponCraft>());
}
