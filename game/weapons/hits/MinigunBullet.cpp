/*
 * Configures a bullet on the base Minigun track, with Blood for survivors, a sinking death and no
 * piercing.
 */
#include "game/weapons/hits/MinigunBullet.h"

#include "engine/data/Schema.h"

MinigunBullet::MinigunBullet() : BulletProjectile({WeaponType::Minigun, ZombieEffect::Blood, HitDeath::Sink}, Pools::Types::MinigunBullet, /*pierces=*/false) {}

void MinigunBullet::Describe(engine::SchemaBuilder<MinigunBullet> schema) { ProjectileHit::Describe(schema.As<ProjectileHit>()); }
