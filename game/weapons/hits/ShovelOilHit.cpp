/*
 * Configures a ContactHit with the ShovelOil craft type, the FireDamage effect and a Destruction
 * death, not active by default.
 */
#include "game/weapons/hits/ShovelOilHit.h"

#include "engine/data/Schema.h"

ShovelOilHit::ShovelOilHit() : ContactHit({WeaponCraftType::ShovelOil, ZombieEffect::FireDamage, HitDeath::Destruction}, /*activeByDefault=*/false) {}

void ShovelOilHit::Describe(engine::SchemaBuilder<ShovelOilHit> schema) { ContactHit::Describe(schema.As<ContactHit>()); }
