#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    if (radius == _radius) return;
    _radius = radius;
    ShapeChanged();
}

btCollisionShape* SphereCollider::CreateShape(const glm::vec3& absScale) const {
    float r = std::abs(_radius) * std::max({absScale.x, absScale.y, absScale.z});
    if (r <= 0.0f) return nullptr;
    return new btSphereShape(r);
}

}  // namespace engine
