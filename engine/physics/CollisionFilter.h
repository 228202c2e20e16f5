#pragma once
#include <btBulletDynamicsCommon.h>

namespace engine {

/// What a Bullet object stands for, kept in its user index so filters need no lookups.
/// The user pointer is the PhysicsBody (kBodyObject) or the ColliderProxy (otherwise).
enum PhysicsObjectFlags : int {
    kSolidObject = 1,    // has a shape that collides
    kTriggerObject = 2,  // a sensor: overlaps are tested after the step, never solved
    kHasBody = 4,        // a body, or a trigger that reports for one
    kDynamicBody = 8,    // a non-kinematic body
    kBodyObject = 16,    // the Bullet object is a body's
};

/// Decides which broadphase pairs exist at all: the layer matrix (groups and masks),
/// then the rules for reporting: solid pairs need a dynamic body, trigger pairs a body
/// on either side, and nothing pairs with its own body.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
    static bool Wanted(const btCollisionObject& a, const btCollisionObject& b);
};

/// The dispatcher's near callback: keeps triggers out of the step's narrowphase, since
/// their overlaps are tested exactly after the step. (Not through needsCollision: Bullet
/// asks that too when the exact test builds its algorithms, and would then find nothing.)
void NearCallbackWithoutTriggers(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                 const btDispatcherInfo& info);

}  // namespace engine
