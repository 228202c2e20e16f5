/*
 * Answers sphere and ray questions against a Bullet world and hands back engine colliders. Each
 * query fills a callback object with the layer mask and trigger choice, and Bullet calls it twice
 * over: needsCollision filters whole objects by layer and kind, then addSingleResult turns a
 * contact or hit into a ColliderProxy. The functions read the results out of the callback once
 * Bullet returns, so no state outlives a call.
 */
#include "engine/physics/PhysicsQueries.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// The filter group holds a single bit, 1 << layer, so layer 3 passes a mask of 8. An object with
// neither the trigger nor the solid flag is skipped.
bool Queryable(const btBroadphaseProxy* proxy, uint32_t layerMask, bool hitTriggers) {
    if (!(static_cast<uint32_t>(proxy->m_collisionFilterGroup) & layerMask)) return false;
    const int flags = static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex();
    if (flags & kTriggerObject) return hitTriggers;
    return (flags & kSolidObject) != 0;
}

// A collider marked for destruction can still be registered, so it is filtered here by hand.
bool Usable(const ColliderProxy* p) { return p && p->alive && !p->collider->IsMarkedForDestroy(); }

struct SphereOverlaps : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    uint32_t layerMask;
    bool hitTriggers;
    std::vector<ColliderProxy*> hits;

    // Replaces Bullet's own group and mask test, so the layer collision matrix has no say in
    // queries.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Queryable(proxy, layerMask, hitTriggers); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports points across a small gap, with a positive distance; only touching
        // or overlapping shapes count.
        if (cp.getDistance() > 0) return 0;
        // Bullet may pass the probe on either side. The child index must come from the same side
        // as the other object, or a compound would name the wrong collider.
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderProxy* p = ProxyOfObject(*other, probeFirst ? index1 : index0);
        if (Usable(p)) hits.push_back(p);
        return 0;
    }
};

struct ClosestRayHit : btCollisionWorld::RayResultCallback {
    uint32_t layerMask;
    bool hitTriggers;
    ColliderProxy* proxy = nullptr;
    btVector3 normal{0, 1, 0};

    bool needsCollision(btBroadphaseProxy* p) const override { return Queryable(p, layerMask, hitTriggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // A compound reports its child's index as the "triangle".
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* p = ProxyOfObject(*r.m_collisionObject, index);
        // Returning the old fraction leaves the ray at its length, so an unusable collider does
        // not hide one behind it.
        if (!Usable(p)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        proxy = p;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

}  // namespace

std::vector<Collider*> OverlapSphereIn(btCollisionWorld& world, const glm::vec3& centre, float radius,
                                       uint32_t layerMask, bool hitTriggers) {
    std::vector<Collider*> result;
    // Written as a negation so that NaN is refused along with negative radii.
    if (!(radius >= 0.0f)) return result;
    // A radius of 0 becomes 0.0001, which keeps a point query working.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    SphereOverlaps overlaps;
    overlaps.probe = &probe;
    overlaps.layerMask = layerMask;
    overlaps.hitTriggers = hitTriggers;
    world.contactTest(&probe, overlaps);

    // One collider can give several contact points. Sorting by id puts its repeats side by side,
    // as unique needs.
    std::sort(overlaps.hits.begin(), overlaps.hits.end(), [](const ColliderProxy* a, const ColliderProxy* b) { return a->id < b->id; });
    overlaps.hits.erase(std::unique(overlaps.hits.begin(), overlaps.hits.end()), overlaps.hits.end());
    result.reserve(overlaps.hits.size());
    for (ColliderProxy* p : overlaps.hits) result.push_back(p->collider);
    return result;
}

bool RaycastIn(btCollisionWorld& world, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
               uint32_t layerMask, bool hitTriggers, RaycastHit& hit) {
    const float length = glm::length(direction);
    // Refuses a zero direction, which could not be normalised, and NaN in either value.
    if (!(length > 1e-12f) || !(maxDistance > 0.0f)) return false;
    // Keeps the end point finite when maxDistance is infinite.
    const float reach = std::min(maxDistance, 1e6f);
    const glm::vec3 dir = direction / length;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * reach);
    ClosestRayHit closest;
    closest.layerMask = layerMask;
    closest.hitTriggers = hitTriggers;
    world.rayTest(from, to, closest);
    if (!closest.proxy) return false;
    hit.collider = closest.proxy->collider;
    hit.rigidbody = closest.proxy->body ? closest.proxy->body->rigidbody : nullptr;
    // The fraction runs along from-to: 0.25 of a reach of 40 is a distance of 10.
    hit.distance = closest.m_closestHitFraction * reach;
    hit.point = origin + dir * hit.distance;
    // A near-zero normal cannot be normalised, so up stands in for it.
    hit.normal = ToGlm(closest.normal.fuzzyZero() ? btVector3(0, 1, 0) : closest.normal.normalized());
    return true;
}

}  // namespace engine
