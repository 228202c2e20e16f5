/*
 * Decides which Bullet objects may meet. PairFilter applies the layer masks and then the flag
 * rules in Wanted when the broadphase considers a pair; NearCallbackWithoutTriggers later holds
 * trigger pairs back from the step's contact generation. Both read the flags in the user index, so
 * those must be set before an object can pair.
 */
#include "engine/physics/CollisionFilter.h"

#include "engine/physics/ColliderProxy.h"

namespace engine {

namespace {

const void* BodyOf(const btCollisionObject& o) {
    const int flags = o.getUserIndex();
    if (flags & kBodyObject) return o.getUserPointer();
    if (flags & kTriggerObject) return static_cast<const ColliderProxy*>(o.getUserPointer())->body;
    return nullptr;
}

}  // namespace

bool PairFilter::Wanted(const btCollisionObject& a, const btCollisionObject& b) {
    const int fa = a.getUserIndex();
    const int fb = b.getUserIndex();
    constexpr int kShaped = kSolidObject | kTriggerObject;
    if (!(fa & kShaped) || !(fb & kShaped)) return false;
    if ((fa | fb) & kTriggerObject) {
        // A static trigger (2) and a static collider (1) combine to 3, which lacks kHasBody (4),
        // so the pair is dropped.
        if (!((fa | fb) & kHasBody)) return false;
        const void* body = BodyOf(a);
        return !body || body != BodyOf(b);
    }
    // Either side being dynamic is enough; two static or kinematic solids never pair.
    return ((fa | fb) & kDynamicBody) != 0;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
        !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask))
        return false;
    return Wanted(*static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                  *static_cast<const btCollisionObject*>(proxy1->m_clientObject));
}

void NearCallbackWithoutTriggers(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                 const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Only the narrowphase is skipped: the pair remains, so the ghost still lists the overlap for
    // ContactTracker::Gather.
    if ((a->getUserIndex() | b->getUserIndex()) & kTriggerObject) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace engine
