/*
 * Configures a ContactHit with the SawBattery craft type, the Electric effect and a Destruction
 * death, not active by default.
 */
#include "game/weapons/hits/SawBatteryHit.h"

#include "engine/data/Schema.h"

SawBatteryHit::SawBatteryHit() : ContactHit({WeaponCraftType::SawBattery, ZombieEffect::Electric, HitDeath::Destruction}, /*activeByDefault=*/false) {}

void SawBatteryHit::Describe(engine::SchemaBuilder<SawBatteryHit> schema) { ContactHit::Describe(schema.As<ContactHit>()); }
