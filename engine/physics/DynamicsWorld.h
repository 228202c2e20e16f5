#pragma once
#include <btBulletDynamicsCommon.h>

namespace engine {

/// Bullet's discrete world without the per-body work that cannot change anything for our
/// bodies: a level keeps dozens of dropped brains asleep on the ground, and a horde is
/// thousands of bodies that never turn; Bullet would still damp, predict and spin each
/// of them every step. Every shortcut is taken only where Bullet's own arithmetic would
/// leave the body exactly as it was, so a step ends bit for bit where Bullet's would.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    /// Bullet's pass over the awake objects, minus the shapeless ones (a carried brain
    /// keeps its body but gives up its colliders): nothing pairs with them, so their
    /// boxes would only churn the broadphase as they ride along.
    void updateAabbs() override;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void solveConstraints(btContactSolverInfo& solverInfo) override;
};

}  // namespace engine
