/*
 * Configures a bullet on the crafted MinigunBattery track that plays Electric on survivors, bursts
 * the killed and is built as non-piercing.
 */
#include "game/weapons/hits/MinigunBatteryBullet.h"

#include "engine/data/Schema.h"

MinigunBatteryBullet::MinigunBatteryBullet() : BulletProjectile({WeaponCraftType::MinigunBattery, ZombieEffect::Electric, HitDeath::Destruction}, Pools::Types::MinigunBatteryBullet, /*pierces=*/false) {}

void MinigunBatteryBullet::Describe(engine::SchemaBuilder<MinigunBatteryBullet> schema) { ProjectileHit::Describe(schema.As<ProjectileHit>()); }
