/*
 * Configures an arrow on the crafted BowMinigun track, with Blood for survivors, a sinking death
 * and its own pool type, ArrowMingunBow.
 */
#include "game/weapons/hits/BowMinigunArrow.h"

#include "engine/data/Schema.h"

BowMinigunArrow::BowMinigunArrow() : ArrowProjectile({WeaponCraftType::BowMinigun, ZombieEffect::Blood, HitDeath::Sink}, Pools::Types::ArrowMingunBow, /*pierces=*/false) {}

void BowMinigunArrow::Describe(engine::SchemaBuilder<BowMinigunArrow> schema) { ProjectileHit::Describe(schema.As<ProjectileHit>()); }
