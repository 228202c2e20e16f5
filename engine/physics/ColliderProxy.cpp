/*
 * Keeps one collider's Bullet shape, pose and change markers in step with its transform.
 * RebuildShape makes the shape for the current world scale, WorldPose gives its placement, and
 * PathHash and MarkSynced produce the values that later reveal reparenting or movement.
 * ObjectFlags sums up the result for PairFilter.
 */
#include "engine/physics/ColliderProxy.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/scene/GameObject.h"

namespace engine {

ColliderProxy::ColliderProxy(Collider& c) : collider(&c), id(c.GetInstanceID()), trigger(c.isTrigger()) {}

ColliderProxy::~ColliderProxy() = default;

void ColliderProxy::RebuildShape() {
    const glm::vec3 scale = collider->transform().lossyScale();
    syncedScale = scale;
    const glm::vec3 absScale = glm::abs(scale);
    shape.reset();
    // A zero axis leaves the shape null, which ObjectFlags turns into 0, so PairFilter::Wanted
    // rejects the object.
    if (absScale.x > 0.0f && absScale.y > 0.0f && absScale.z > 0.0f) shape.reset(collider->CreateShape(absScale));
    // The old shape is already freed, so the object must be pointed at the new one; a body's
    // compound is not touched here.
    if (object) object->setCollisionShape(shape.get());
}

btTransform ColliderProxy::WorldPose() const {
    const Transform& t = collider->transform();
    const glm::vec3 centre = collider->center() == glm::vec3(0.0f) ? t.position() : t.TransformPoint(collider->center());
    return ToBt(centre, t.rotation());
}

uint64_t ColliderProxy::PathHash(const void* stopAt) const {
    uint64_t h = 1469598103934665603ull;
    for (const Transform* t = &collider->transform(); t; t = t->parent()) {
        h = (h ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t))) * 1099511628211ull;
        // stopAt has already been mixed in, so it counts as part of the path; null runs to the
        // root.
        if (t == stopAt) break;
    }
    return h;
}

void ColliderProxy::MarkSynced() {
    const Transform& t = collider->transform();
    (void)t.position();
    syncedVersion = t.poseVersion();
}

int ColliderProxy::ObjectFlags() const {
    if (!shape) return 0;
    if (trigger) return kTriggerObject | (body ? kHasBody : 0);
    return kSolidObject;
}

}  // namespace engine
