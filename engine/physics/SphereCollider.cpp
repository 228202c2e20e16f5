/*
 * Builds a Bullet sphere from a radius and the world scale, reports a radius change to the base
 * collider, and checks the radius when data is loaded.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/data/Schema.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    if (radius == _radius) return;
    _radius = radius;
    ShapeChanged();
}

btCollisionShape* SphereCollider::CreateShape(const glm::vec3& absScale) const {
    // Radius 0.5 at scale (1, 3, 2) gives 1.5; the sphere stays round under uneven scale.
    float r = std::abs(_radius) * std::max({absScale.x, absScale.y, absScale.z});
    if (r <= 0.0f) return nullptr;
    return new btSphereShape(r);
}

namespace {

void CheckPositive(float value, const char* field, LoadContext& ctx, const std::string& pointer) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(value > 0.0f)) ctx.Error(pointer + "/" + field, "must be greater than 0, got " + std::to_string(value));
}

}  // namespace

void SphereCollider::Describe(SchemaBuilder<SphereCollider> schema) {
    Collider::Describe(schema.As<Collider>());
    schema.Field("radius", &SphereCollider::_radius).Check([](const SphereCollider& c, LoadContext& ctx, const std::string& p) {
        CheckPositive(c._radius, "radius", ctx, p);
    });
}

}  // namespace engine
