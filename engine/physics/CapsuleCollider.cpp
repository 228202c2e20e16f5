#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    if (radius == _radius) return;
    _radius = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    if (height == _height) return;
    _height = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    axis = std::clamp(axis, 0, 2);
    if (axis == _direction) return;
    _direction = axis;
    ShapeChanged();
}

btCollisionShape* CapsuleCollider::CreateShape(const glm::vec3& absScale) const {
    const int along = std::clamp(_direction, 0, 2);
    const float across = std::max(absScale[(along + 1) % 3], absScale[(along + 2) % 3]);
    const float r = std::abs(_radius) * across;
    if (r <= 0.0f) return nullptr;
    // Our height runs cap to cap; Bullet's counts only the straight part between the caps.
    const float straight = std::max(0.0f, std::abs(_height) * absScale[along] - 2.0f * r);
    switch (along) {
        case 0: return new btCapsuleShapeX(r, straight);
        case 2: return new btCapsuleShapeZ(r, straight);
        default: return new btCapsuleShape(r, straight);
    }
}

}  // namespace engine
