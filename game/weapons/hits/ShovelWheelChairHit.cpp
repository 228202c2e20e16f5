/*
 * Configures a ContactHit that is active from the start and always open, with the Blood effect and
 * a Sink death.
 */
#include "game/weapons/hits/ShovelWheelChairHit.h"

#include "engine/data/Schema.h"

ShovelWheelChairHit::ShovelWheelChairHit() : ContactHit({WeaponCraftType::ShovelWheelChair, ZombieEffect::Blood, HitDeath::Sink}, /*activeByDefault=*/true, /*alwaysOpen=*/true) {}

void ShovelWheelChairHit::Describe(engine::SchemaBuilder<ShovelWheelChairHit> schema) { ContactHit::Describe(schema.As<ContactHit>()); }
