/*
 * Configures an arrow on the crafted BowBattery track that plays Electric on survivors and bursts
 * the killed, without piercing.
 */
#include "game/weapons/hits/BowBatteryArrow.h"

#include "engine/data/Schema.h"

BowBatteryArrow::BowBatteryArrow() : ArrowProjectile({WeaponCraftType::BowBattery, ZombieEffect::Electric, HitDeath::Destruction}, Pools::Types::ArrowBatteryBow, /*pierces=*/false) {}

void BowBatteryArrow::Describe(engine::SchemaBuilder<BowBatteryArrow> schema) { ProjectileHit::Describe(schema.As<ProjectileHit>()); }
