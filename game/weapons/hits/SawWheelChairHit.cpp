/*
 * Configures a ContactHit that is active from the start and always open, with the Saw effect and a
 * Destruction death.
 */
#include "game/weapons/hits/SawWheelChairHit.h"

#include "engine/data/Schema.h"

SawWheelChairHit::SawWheelChairHit() : ContactHit({WeaponCraftType::SawWheelChair, ZombieEffect::Saw, HitDeath::Destruction}, /*activeByDefault=*/true, /*alwaysOpen=*/true) {}

void SawWheelChairHit::Describe(engine::SchemaBuilder<SawWheelChairHit> schema) { ContactHit::Describe(schema.As<ContactHit>()); }
