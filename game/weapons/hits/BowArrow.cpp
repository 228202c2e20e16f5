/*
 * Configures an arrow on the base Bow track that plays Blood on survivors, sinks the killed and
 * does not pierce.
 */
#include "game/weapons/hits/BowArrow.h"

#include "engine/data/Schema.h"

BowArrow::BowArrow() : ArrowProjectile({WeaponType::Bow, ZombieEffect::Blood, HitDeath::Sink}, Pools::Types::ArrowBow, /*pierces=*/false) {}

void BowArrow::Describe(engine::SchemaBuilder<BowArrow> schema) { ProjectileHit::Describe(schema.As<ProjectileHit>()); }
