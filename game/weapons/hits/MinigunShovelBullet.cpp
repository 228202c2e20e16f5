/*
 * Sets up one bullet kind by handing its profile, its pool and a non-piercing flag to
 * BulletProjectile.
 */
#include "game/weapons/hits/MinigunShovelBullet.h"

#include "engine/data/Schema.h"

MinigunShovelBullet::MinigunShovelBullet() : BulletProjectile({WeaponCraftType::MingiunShovel, ZombieEffect::Blood, HitDeath::Sink}, Pools::Types::MinigunShovelBullet, /*pierces=*/false) {}

// Describes the fields of ProjectileHit, so `_arrowSpeed` is loaded and checked for this bullet
// too.
void MinigunShovelBullet::Describe(engine::SchemaBuilder<MinigunShovelBullet> schema) { ProjectileHit::Describe(schema.As<ProjectileHit>()); }
