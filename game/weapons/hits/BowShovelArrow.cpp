/*
 * Configures an arrow on the crafted BowShovel track that, unlike the other bow arrows here, is
 * built with pierces set to true.
 */
#include "game/weapons/hits/BowShovelArrow.h"

#include "engine/data/Schema.h"

BowShovelArrow::BowShovelArrow() : ArrowProjectile({WeaponCraftType::BowShovel, ZombieEffect::Blood, HitDeath::Sink}, Pools::Types::ArrowShovelBow, /*pierces=*/true) {}

void BowShovelArrow::Describe(engine::SchemaBuilder<BowShovelArrow> schema) { ProjectileHit::Describe(schema.As<ProjectileHit>()); }
