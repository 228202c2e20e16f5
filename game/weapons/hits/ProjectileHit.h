#pragma once
#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/weapons/IHitToZombie.h"
#include "game/weapons/Pools.h"
#include "game/weapons/hits/HitProfile.h"

/// An arrow or bullet: flies straight to a point at its own speed and goes back to the
/// pool it came from on arrival, or on its first hit on a living zombie unless it pierces.
/// Projectiles never knock back.
class ProjectileHit : public engine::Component, public IHitToZombie {
public:
    void OnHit(Zombie& zombie) override;

    const HitProfile& Profile() const { return _profile; }
    bool Pierces() const { return _pierces; }
    bool IsFlying() const { return _moveTween.IsActive(); }
    /// The kind this projectile is given back to.
    virtual Pools::Types PoolKind() const { return _poolKind; }
    float ArrowSpeed() const { return _arrowSpeed; }

    static void Describe(engine::SchemaBuilder<ProjectileHit> schema);

protected:
    ProjectileHit(HitProfile profile, Pools::Types poolKind, bool pierces)
        : _profile(profile), _poolKind(poolKind), _pierces(pierces) {}
    /// Stops a flight still running, then moves linearly to `targetPos`.
    void Fly(const glm::vec3& targetPos);
    void ReturnToPool();

private:
    HitProfile _profile;
    Pools::Types _poolKind;
    bool _pierces;
    float _arrowSpeed = 20.0f;  // world units per second
    engine::Tween _moveTween;
};
