/*
 * Builds a Bullet capsule from a radius, a height and an axis, all unscaled. The setters store a
 * changed value and queue a rebuild through ShapeChanged; CreateShape later applies the world
 * scale. Loading writes the fields directly through Describe, so its check, not the setters,
 * reports bad values.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/data/Schema.h"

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
    // Clamped again because a loaded _direction does not pass through SetDirection, and it indexes
    // absScale below.
    const int along = std::clamp(_direction, 0, 2);
    // The other two axes, wrapping round: for Y (1) these are 2 and 0. A capsule stays round, so
    // the larger scale wins.
    const float across = std::max(absScale[(along + 1) % 3], absScale[(along + 2) % 3]);
    const float r = std::abs(_radius) * across;
    if (r <= 0.0f) return nullptr;
    // Our height runs cap to cap; Bullet's counts only the straight part between the caps.
    const float straight = std::max(0.0f, std::abs(_height) * absScale[along] - 2.0f * r);
    // Radius 0.5 and height 2 along Y at scale (1, 3, 2) give r = 1 and straight = 6 - 2 = 4.
    switch (along) {
        case 0: return new btCapsuleShapeX(r, straight);
        case 2: return new btCapsuleShapeZ(r, straight);
        default: return new btCapsuleShape(r, straight);
    }
}

namespace {

void CheckPositive(float value, const char* field, LoadContext& ctx, const std::string& pointer) {
    // Written as a negation so that NaN fails too.
    if (!(value > 0.0f)) ctx.Error(pointer + "/" + field, "must be greater than 0, got " + std::to_string(value));
}

}  // namespace

void CapsuleCollider::Describe(SchemaBuilder<CapsuleCollider> schema) {
    Collider::Describe(schema.As<Collider>());
    schema.Field("radius", &CapsuleCollider::_radius)
        .Field("height", &CapsuleCollider::_height)
        .Field("direction", &CapsuleCollider::_direction)
        .Check([](const CapsuleCollider& c, LoadContext& ctx, const std::string& p) {
            CheckPositive(c._radius, "radius", ctx, p);
            CheckPositive(c._height, "height", ctx, p);
            if (c._direction < 0 || c._direction > 2)
                ctx.Error(p + "/direction", "expected the axis 0 (X), 1 (Y) or 2 (Z), got " + std::to_string(c._direction));
        });
}

}  // namespace engine
