/*
 * Supplies the craft type, blood effect, sinking death and pool of one non-piercing bullet; its
 * behaviour is inherited.
 */
#include "game/weapons/hits/MinigunWheelchairBullet.h"

#include "engine/data/Schema.h"

MinigunWheelchairBullet::MinigunWheelchairBullet() : BulletProjectile({WeaponCraftType::MinigunWheelChair, ZombieEffect::Blood, HitDeath::Sink}, Pools::Types::MinigunWheelChairBullet, /*pierces=*/false) {}

// Goes straight to ProjectileHit, whose `_arrowSpeed` check then covers this type.
void MinigunWheelchairBullet::Describe(engine::SchemaBuilder<MinigunWheelchairBullet> schema) { ProjectileHit::Describe(schema.As<ProjectileHit>()); }
