/*
 * Configures an arrow on the crafted BowOil track that plays FireDamage on survivors and bursts
 * the killed, without piercing.
 */
#include "game/weapons/hits/BowOilArrow.h"

#include "engine/data/Schema.h"

BowOilArrow::BowOilArrow() : ArrowProjectile({WeaponCraftType::BowOil, ZombieEffect::FireDamage, HitDeath::Destruction}, Pools::Types::ArrowOilBow, /*pierces=*/false) {}

void BowOilArrow::Describe(engine::SchemaBuilder<BowOilArrow> schema) { ProjectileHit::Describe(schema.As<ProjectileHit>()); }
