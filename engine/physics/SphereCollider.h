#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    /// Scaled by the largest axis of the world scale.
    float radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    btCollisionShape* CreateShape(const glm::vec3& absScale) const override;

private:
    friend void RegisterPhysicsComponents();
    float _radius = 0.5f;
};

}  // namespace engine
