/*
 * Configures an arrow on the crafted BowWheelChair track that plays Blood on survivors, sinks the
 * killed and does not pierce.
 */
#include "game/weapons/hits/BowWheelChairArrow.h"

#include "engine/data/Schema.h"

BowWheelChairArrow::BowWheelChairArrow() : ArrowProjectile({WeaponCraftType::BowWheelChair, ZombieEffect::Blood, HitDeath::Sink}, Pools::Types::ArrowWheelChairBow, /*pierces=*/false) {}

void BowWheelChairArrow::Describe(engine::SchemaBuilder<BowWheelChairArrow> schema) { ProjectileHit::Describe(schema.As<ProjectileHit>()); }
