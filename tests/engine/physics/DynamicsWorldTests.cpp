#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/DynamicsWorld.h"

namespace {

// The same scene stepped in Bullet's own world and in ours must end bit for bit alike:
// the shortcuts in DynamicsWorld are only worth having if nothing can tell them apart.
template <class WorldType>
struct Scene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    WorldType world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(20, 0.5f, 20)};
    btBoxShape wallShape{btVector3(0.5f, 2, 5)};
    btBoxShape boxShape{btVector3(0.3f, 0.2f, 0.5f)};
    btSphereShape ballShape{0.25f};
    btCapsuleShape capsuleShape{0.4f, 1.2f};
    btCollisionObject ground, wall;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    btRigidBody& Add(btCollisionShape& shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        info.m_linearSleepingThreshold = 0.1f;
        info.m_angularSleepingThreshold = 0.1f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return *bodies.back();
    }

    Scene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        for (auto [object, shape, at] : {std::tuple{&ground, &groundShape, btVector3(0, -0.5f, 0)},
                                         std::tuple{&wall, &wallShape, btVector3(6, 2, 0)}}) {
            object->setCollisionShape(shape);
            object->getWorldTransform().setOrigin(at);
            world.addCollisionObject(object);
        }
        // Tumbling through the air with angular drag: the gyroscopic and damping paths.
        btRigidBody& tumbler = Add(boxShape, 2, btVector3(-4, 6, 0));
        tumbler.setAngularVelocity(btVector3(3, 7, -2));
        tumbler.setDamping(0.1f, 0.3f);
        // Falls asleep on the ground, then a ball dropped late lands on it: woken inside a step.
        Add(ballShape, 1, btVector3(0, 0.25f, 0));
        Add(ballShape, 1, btVector3(0.1f, 40, 0)).setDamping(0, 0.05f);
        // A zombie: no gravity or drag, never turns, walks into the wall.
        btRigidBody& walker = Add(capsuleShape, 20, btVector3(2, 1, 0));
        walker.setFlags(walker.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        walker.setGravity(btVector3(0, 0, 0));
        walker.setAngularFactor(0);
        walker.setLinearVelocity(btVector3(2, 0, 0.3f));
        // Frozen rotation but spun anyway: the spin still changes (Bullet's gyroscopic term).
        btRigidBody& frozen = Add(boxShape, 1, btVector3(-2, 3, 2));
        frozen.setAngularFactor(0);
        frozen.setAngularVelocity(btVector3(0, 4, 1));
        // Fast enough for continuous collision, which runs Bullet's own prediction.
        btRigidBody& bullet = Add(ballShape, 0.1f, btVector3(-6, 1, 3));
        bullet.setLinearVelocity(btVector3(60, 0, 0));
        bullet.setCcdMotionThreshold(0.1f);
        bullet.setCcdSweptSphereRadius(0.2f);
    }
    ~Scene() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeCollisionObject(&wall);
        world.removeCollisionObject(&ground);
    }
};

struct BodyState {
    float values[19];
    int activation;
};

BodyState StateOf(const btRigidBody& b) {
    BodyState s{};
    const btTransform& t = b.getWorldTransform();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) s.values[r * 3 + c] = t.getBasis()[r][c];
    for (int i = 0; i < 3; ++i) {
        s.values[9 + i] = t.getOrigin()[i];
        s.values[12 + i] = b.getLinearVelocity()[i];
        s.values[15 + i] = b.getAngularVelocity()[i];
    }
    s.values[18] = b.getHitFraction();
    s.activation = b.getActivationState();
    return s;
}

TEST(DynamicsWorldTest, StepsEveryBodyExactlyAsBulletsOwnWorld) {
    Scene<btDiscreteDynamicsWorld> reference;
    Scene<engine::DynamicsWorld> ours;
    bool sawSleeper = false, sawWakeInStep = false;
    for (int step = 0; step < 400; ++step) {
        const bool sleptBefore = reference.bodies[1]->getActivationState() == ISLAND_SLEEPING;
        reference.world.stepSimulation(0.02f, 0);
        ours.world.stepSimulation(0.02f, 0);
        sawSleeper |= sleptBefore;
        sawWakeInStep |= sleptBefore && reference.bodies[1]->isActive();
        for (size_t i = 0; i < reference.bodies.size(); ++i) {
            const BodyState want = StateOf(*reference.bodies[i]);
            const BodyState got = StateOf(*ours.bodies[i]);
            ASSERT_EQ(std::memcmp(&want, &got, sizeof want), 0) << "body " << i << " differs after step " << step;
        }
    }
    // The scene must really have put the ball to sleep and woken it by the landing one.
    EXPECT_TRUE(sawSleeper);
    EXPECT_TRUE(sawWakeInStep);
}

}  // namespace
