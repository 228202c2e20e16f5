/*
 * Lets one arrow class serve two pools. OnEnable compares the arrow's parent with the container of
 * each pool and remembers the match; PoolKind later gives that kind to
 * ProjectileHit::ReturnToPool.
 */
#include "game/weapons/hits/SawBowArrow.h"

#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"
#include "game/weapons/PoolManager.h"

SawBowArrow::SawBowArrow()
    : ArrowProjectile({WeaponCraftType::SawBow, ZombieEffect::Saw, HitDeath::Destruction}, Pools::Types::ArrowSawBow,
                      /*pierces=*/true) {}

void SawBowArrow::OnEnable() {
    // Taken from a pool it is still a child of that pool's container (launches give no parent).
    PoolManager* pools = PoolManager::Instance();
    const engine::Transform* parent = transform().parent();
    // With no manager or no parent there is nothing to compare, so the kind found earlier, or the
    // default, stays.
    if (!pools || !parent) return;
    for (const Pools::Types kind : {Pools::Types::ArrowSawBow, Pools::Types::MinigunSawBullet}) {
        const PoolManager::ObjectPool* pool = pools->GetObjectPool(kind);
        // The match is by address of the container's transform, so the arrow must be its direct
        // child.
        if (pool && pool->pool && &pool->pool->transform() == parent) _cameFrom = kind;
    }
}

Pools::Types SawBowArrow::PoolKind() const { return _cameFrom; }

void SawBowArrow::Describe(engine::SchemaBuilder<SawBowArrow> schema) { ProjectileHit::Describe(schema.As<ProjectileHit>()); }
