/*
 * Configures a ContactHit with the SawShovel craft type, the Saw effect and a Destruction death,
 * not active by default.
 */
#include "game/weapons/hits/SawShovelHit.h"

#include "engine/data/Schema.h"

SawShovelHit::SawShovelHit() : ContactHit({WeaponCraftType::SawShovel, ZombieEffect::Saw, HitDeath::Destruction}, /*activeByDefault=*/false) {}

void SawShovelHit::Describe(engine::SchemaBuilder<SawShovelHit> schema) { ContactHit::Describe(schema.As<ContactHit>()); }
