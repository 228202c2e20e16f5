/*
 * Configures a bullet on the crafted MinigunOil track that plays FireDamage on survivors and
 * bursts the killed, without piercing.
 */
#include "game/weapons/hits/MinigunOilBullet.h"

#include "engine/data/Schema.h"

MinigunOilBullet::MinigunOilBullet() : BulletProjectile({WeaponCraftType::MinigunOil, ZombieEffect::FireDamage, HitDeath::Destruction}, Pools::Types::MinigunOilBullet, /*pierces=*/false) {}

void MinigunOilBullet::Describe(engine::SchemaBuilder<MinigunOilBullet> schema) { ProjectileHit::Describe(schema.As<ProjectileHit>()); }
