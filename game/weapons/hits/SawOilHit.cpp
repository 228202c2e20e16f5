/*
 * Configures a ContactHit with the SawOil craft type, the FireDamage effect and a Destruction
 * death, not active by default.
 */
#include "game/weapons/hits/SawOilHit.h"

#include "engine/data/Schema.h"

SawOilHit::SawOilHit() : ContactHit({WeaponCraftType::SawOil, ZombieEffect::FireDamage, HitDeath::Destruction}, /*activeByDefault=*/false) {}

void SawOilHit::Describe(engine::SchemaBuilder<SawOilHit> schema) { ContactHit::Describe(schema.As<ContactHit>()); }
