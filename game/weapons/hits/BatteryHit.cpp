/*
 * Sets up a contact part on the Battery track: survivors show Blood, killed zombies burst, and its
 * window starts closed.
 */
#include "game/weapons/hits/BatteryHit.h"

#include "engine/data/Schema.h"

BatteryHit::BatteryHit() : ContactHit({WeaponType::Battery, ZombieEffect::Blood, HitDeath::Destruction}, /*activeByDefault=*/false) {}

void BatteryHit::Describe(engine::SchemaBuilder<BatteryHit> schema) { ContactHit::Describe(schema.As<ContactHit>()); }
