/*
 * Turns a box's edge lengths into a Bullet box shape: a real size change queues a rebuild through
 * ShapeChanged, and ColliderProxy::RebuildShape then asks CreateShape for the new shape.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/data/Schema.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
    if (size == _size) return;
    _size = size;
    ShapeChanged();
}

btCollisionShape* BoxCollider::CreateShape(const glm::vec3& absScale) const {
    // Bullet wants half extents, so size 2 at scale 3 gives 3.
    glm::vec3 half = glm::abs(_size) * absScale * 0.5f;
    if (half.x <= 0.0f || half.y <= 0.0f || half.z <= 0.0f) return nullptr;
    return new btBoxShape(btVector3(half.x, half.y, half.z));
}

void BoxCollider::Describe(SchemaBuilder<BoxCollider> schema) {
    Collider::Describe(schema.As<Collider>());
    schema.Field("size", &BoxCollider::_size).Check([](const BoxCollider& c, LoadContext& ctx, const std::string& p) {
        if (!(c._size.x > 0.0f && c._size.y > 0.0f && c._size.z > 0.0f)) ctx.Error(p + "/size", "every side must be greater than 0");
    });
}

}  // namespace engine
