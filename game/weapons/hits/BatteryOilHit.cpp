/*
 * Sets up a contact part on the crafted BatteryOil track, with Blood for survivors, a bursting
 * death and a closed window at first.
 */
#include "game/weapons/hits/BatteryOilHit.h"

#include "engine/data/Schema.h"

BatteryOilHit::BatteryOilHit() : ContactHit({WeaponCraftType::BatteryOil, ZombieEffect::Blood, HitDeath::Destruction}, /*activeByDefault=*/false) {}

void BatteryOilHit::Describe(engine::SchemaBuilder<BatteryOilHit> schema) { ContactHit::Describe(schema.As<ContactHit>()); }
