#include "engine/physics/DynamicsWorld.h"

#include "engine/physics/CollisionFilter.h"

namespace engine {

namespace {

// Damping scales a speed by (1 - damping)^dt: with no damping that is exactly 1, and a
// speed of zero stays zero, so the pow calls would only cost time.
bool DampingChanges(const btRigidBody& body) {
    return (body.getLinearDamping() != 0 && !body.getLinearVelocity().isZero()) ||
           (body.getAngularDamping() != 0 && !body.getAngularVelocity().isZero());
}

}  // namespace

void DynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
        // A body of ours without a shape is flagged as a body and nothing else; objects
        // placed straight into Bullet keep Bullet's behaviour.
        if ((object->getUserIndex() & (kBodyObject | kSolidObject | kTriggerObject)) == kBodyObject) continue;
        updateSingleAabb(object);
    }
}

void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    // A sleeping body has no speed (Bullet zeroes it each step it sleeps), and its
    // predicted pose is read only by the broadphase and the integration, which both skip
    // it until it wakes: whatever wakes it before the next step has it predicted afresh
    // then, and a wake inside the step integrates from its world pose.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        if (DampingChanges(*body)) body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    // Bullet predicts every body's pose once more here only to find fast movers for
    // continuous collision; none of our bodies asks for it, so the hit fractions are all
    // that needs resetting.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
        if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() != 0) {
            btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
            return;
        }
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1);
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& solverInfo) {
    // The gyroscopic impulse of a body that does not turn is zero (a Newton step from a
    // zero spin), and zero added to the solver's torque impulse leaves it as it was; the
    // horde's zombies never turn, and each would cost a 3x3 solve per step.
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        const int flags = body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        body->setFlags(body->getAngularVelocity().isZero() ? flags : flags | BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    }
    btDiscreteDynamicsWorld::solveConstraints(solverInfo);
}

}  // namespace engine
