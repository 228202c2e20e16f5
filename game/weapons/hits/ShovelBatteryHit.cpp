/*
 * Configures a ContactHit with the ShovelBattery craft type, the Electric effect and a Destruction
 * death, not active by default.
 */
#include "game/weapons/hits/ShovelBatteryHit.h"

#include "engine/data/Schema.h"

ShovelBatteryHit::ShovelBatteryHit() : ContactHit({WeaponCraftType::ShovelBattery, ZombieEffect::Electric, HitDeath::Destruction}, /*activeByDefault=*/false) {}

void ShovelBatteryHit::Describe(engine::SchemaBuilder<ShovelBatteryHit> schema) { ContactHit::Describe(schema.As<ContactHit>()); }
