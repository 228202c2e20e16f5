/*
 * Configures a ContactHit with the Shovel type, the Blood effect and a Sink death, not active by
 * default.
 */
#include "game/weapons/hits/ShovelHit.h"

#include "engine/data/Schema.h"

ShovelHit::ShovelHit() : ContactHit({WeaponType::Shovel, ZombieEffect::Blood, HitDeath::Sink, true}, /*activeByDefault=*/false) {}

void ShovelHit::Describe(engine::SchemaBuilder<ShovelHit> schema) { ContactHit::Describe(schema.As<ContactHit>()); }
