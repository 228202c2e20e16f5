#pragma once
#include "game/weapons/hits/ProjectileHit.h"

/// A projectile the launch functions start with SendArrow.
class ArrowProjectile : public ProjectileHit {
public:
    /// Right after the launcher took it from the pool and placed it.
    void SendArrow(const glm::vec3& targetPos) { Fly(targetPos); }

protected:
    using ProjectileHit::ProjectileHit;
};
