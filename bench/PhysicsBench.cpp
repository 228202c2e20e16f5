/*
 * Prices a physics step for two scenes: an awake horde, stepped both through the engine's
 * components and in bare Bullet, and a level whose dropped brains are mostly meant to be asleep.
 * The two horde runs take start positions, trigger positions and walking directions from the same
 * three helpers, so a change to a helper moves both alike, while sizes, friction and damping are
 * written out in each and have to be kept in step by hand. Each benchmark builds its scene, runs
 * untimed warm-up steps, then times the same stepOnce lambda, whose step counter carries on from
 * the warm-up.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"

// A horde on open ground: 1,000 upright capsules walking in slow circles (so they stay
// awake and keep bumping), 200 trigger zones among them, one physics step per iteration.
// The same scene is stepped once through our layer (pose sync, write-back, per-collider
// contact tracking and callbacks) and once in bare Bullet, to price the layer.

namespace {

// With 40 columns the 1,000 bodies fill 25 rows, so the block spans x from -24 to 22.8 and z from
// -15 to 13.8.
constexpr int kBodies = 1000;
constexpr int kTriggers = 200;
constexpr int kColumns = 40;
constexpr float kSpacing = 1.2f;
constexpr float kStep = 0.02f;

// Body 85 is in column 5, row 2, and starts at x = 6 - 24 = -18, z = 2.4 - 15 = -12.6. The height
// of 0.9 is half a capsule, so its foot just meets the ground's top face at 0.
glm::vec3 BodyStart(int i) {
    return {(i % kColumns) * kSpacing - kColumns * kSpacing / 2, 0.9f, (i / kColumns) * kSpacing - 15.0f};
}
// The remainders keep the zones over the horde's area: zone 10 gets x = 73.1 mod 48 - 24 = 1.1 and
// z = 31.7 mod 30 - 15 = -13.3.
glm::vec3 TriggerAt(int i) {
    // Spread over the horde by a fixed, irregular pattern.
    return {std::fmod(i * 7.31f, kColumns * kSpacing) - kColumns * kSpacing / 2, 0.9f, std::fmod(i * 3.17f, 30.0f) - 15.0f};
}
// A unit direction that turns 0.01 radians per step, which at 1 unit per second is a circle of
// radius 2. The 0.7 offset per body sends neighbours different ways, so they run into each other.
glm::vec2 Walk(int i, int step) {
    const float angle = i * 0.7f + step * kStep * 0.5f;
    return {std::cos(angle), std::sin(angle)};
}

void BM_PhysicsStepHorde(benchmark::State& state) {
    engine::World world;
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < kBodies; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Zombie");
        go->transform().SetPosition(BodyStart(i));
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->SetFreezeRotation(true);
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1.8f);
        bodies.push_back(rb);
    }
    for (int i = 0; i < kTriggers; ++i) {
        engine::GameObject* zone = engine::GameObject::Create("Zone");
        zone->transform().SetPosition(TriggerAt(i));
        auto* sphere = zone->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(1.0f);
        sphere->SetIsTrigger(true);
    }
    engine::PhysicsWorld& physics = world.physics();
    int step = 0;
    auto stepOnce = [&] {
        for (int i = 0; i < kBodies; ++i) {
            const glm::vec2 w = Walk(i, step);
            // Only the horizontal velocity is replaced; the vertical part is kept so that gravity
            // and ground contact go on working.
            bodies[i]->SetVelocity({w.x, bodies[i]->velocity().y, w.y});
        }
        physics.Step(kStep);
        ++step;
    };
    // Untimed steps let the first contacts form, so the timed loop covers steps 20 to 319 of the
    // walk.
    for (int i = 0; i < 20; ++i) stepOnce();
    for (auto _ : state) stepOnce();
    state.counters["pairs"] = physics.contactPairCount();
}
// A fixed count, so both runs step through the same 300 steps of the same walk.
BENCHMARK(BM_PhysicsStepHorde)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_BareBulletStepHorde(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    btGhostPairCallback ghostPairs;
    // Bullet keeps a ghost object's list of overlaps only when this callback is installed on the
    // pair cache, so it has to be set before the ghosts are added.
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    world.setGravity(btVector3(0, -9.81f, 0));

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> bodies;
    // Bullet boxes take half extents, so this is the same 200 x 1 x 200 ground as in the engine
    // run.
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(100, 0.5f, 100)));
    {
        // Zero mass makes the body static.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shapes.back().get());
        info.m_startWorldTransform.setOrigin(btVector3(0, -0.5f, 0));
        info.m_friction = 0.6f;
        objects.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(static_cast<btRigidBody*>(objects.back().get()));
    }
    for (int i = 0; i < kBodies; ++i) {
        // Bullet's capsule height leaves out the round caps: 1.2 plus two radii of 0.3 gives the
        // 1.8 set on the engine's collider.
        shapes.push_back(std::make_unique<btCapsuleShape>(0.3f, 1.2f));
        btVector3 inertia;
        shapes.back()->calculateLocalInertia(1.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shapes.back().get(), inertia);
        const glm::vec3 p = BodyStart(i);
        info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
        info.m_friction = 0.6f;
        info.m_linearSleepingThreshold = 0.1f;
        info.m_angularSleepingThreshold = 0.1f;
        auto body = std::make_unique<btRigidBody>(info);
        // A zero angular factor keeps contacts from tipping the capsules, the counterpart of
        // SetFreezeRotation.
        body->setAngularFactor(btVector3(0, 0, 0));
        body->setDamping(0, 0.05f);
        world.addRigidBody(body.get());
        bodies.push_back(body.get());
        objects.push_back(std::move(body));
    }
    for (int i = 0; i < kTriggers; ++i) {
        shapes.push_back(std::make_unique<btSphereShape>(1.0f));
        auto ghost = std::make_unique<btGhostObject>();
        ghost->setCollisionShape(shapes.back().get());
        const glm::vec3 p = TriggerAt(i);
        ghost->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        // The ghosts report overlaps without pushing anything, and the mask below leaves out other
        // sensor triggers, so zones never pair with zones.
        ghost->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
        world.addCollisionObject(ghost.get(), btBroadphaseProxy::SensorTrigger,
                                 btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::SensorTrigger);
        objects.push_back(std::move(ghost));
    }
    int step = 0;
    auto stepOnce = [&] {
        for (int i = 0; i < kBodies; ++i) {
            const glm::vec2 w = Walk(i, step);
            bodies[i]->setLinearVelocity(btVector3(w.x, bodies[i]->getLinearVelocity().y(), w.y));
            // Setting a velocity does not wake a sleeping Bullet body, so each one is activated
            // explicitly.
            bodies[i]->activate(true);
        }
        // With zero substeps Bullet advances once by exactly kStep, with no accumulated time or
        // interpolation, so one call is one step.
        world.stepSimulation(kStep, 0);
        ++step;
    };
    for (int i = 0; i < 20; ++i) stepOnce();
    for (auto _ : state) stepOnce();
    // The objects are declared after the world and so are destroyed before it; they are taken out
    // here so that the world's destructor finds no dangling pointers.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) world.removeCollisionObject(it->get());
}
BENCHMARK(BM_BareBulletStepHorde)->Unit(benchmark::kMillisecond)->Iterations(300);

// A level as the shipped ones play it: a walled yard, the character walking a loop with
// the range trigger it carries, 30 zombies walking at it (they ignore the ground and
// each other, as the level's layers say), and 60 dropped brains asleep on the ground,
// each with the pickup trigger on its child, and a full stack of 8 brains riding on the
// character's back (kinematic, their colliders off, as the game carries them). Most of a
// level's bodies are such sleepers and riders, so this is what a level step costs; the
// horde figures above are all awake.
constexpr int kGroundLayer = 3, kPlayerLayer = 6, kZombieLayer = 7, kCollectableLayer = 9, kRangeLayer = 11,
              kBrainLayer = 12;
constexpr int kLevelZombies = 30;
constexpr int kSleepingBrains = 60;
constexpr int kCarriedBrains = 8;

void BM_PhysicsStepLevel(benchmark::State& state) {
    engine::World world;
    engine::PhysicsWorld& physics = world.physics();
    // The first pass pairs the zombie layer with itself, the second with the ground.
    for (int layer : {kZombieLayer, kGroundLayer}) physics.IgnoreLayerCollision(kZombieLayer, layer);
    // Covers layers 0 to 12, the range layer included, and leaves only zombies able to set off the
    // range trigger. A new layer numbered 13 or above would need this bound raised.
    for (int layer = 0; layer < 13; ++layer)
        if (layer != kZombieLayer) physics.IgnoreLayerCollision(kRangeLayer, layer);
    // Together with the range rule above, this leaves the player as the only layer used here that
    // a pickup trigger can meet.
    for (int layer : {0, kGroundLayer, kZombieLayer, kCollectableLayer, kBrainLayer})
        physics.IgnoreLayerCollision(kCollectableLayer, layer);
    // Brains still collide with the ground, the walls and each other, so they can come to rest.
    for (int layer : {kPlayerLayer, kZombieLayer}) physics.IgnoreLayerCollision(kBrainLayer, layer);

    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(kGroundLayer);
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({60, 1, 60});
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        // Walls 0 and 1 stand at x = -20 and 20, walls 2 and 3 at z = -20 and 20, closing a yard
        // 40 units across.
        const float along = (i % 2 ? 1.0f : -1.0f) * 20.0f;
        wall->transform().SetPosition(i < 2 ? glm::vec3(along, 1, 0) : glm::vec3(0, 1, along));
        wall->AddComponent<engine::BoxCollider>()->SetSize(i < 2 ? glm::vec3(1, 2, 40) : glm::vec3(40, 2, 1));
    }

    engine::GameObject* character = engine::GameObject::Create("Player");
    character->SetLayer(kPlayerLayer);
    character->transform().SetPosition({0, 0.9f, 0});
    auto* characterBody = character->AddComponent<engine::Rigidbody>();
    characterBody->SetFreezeRotation(true);
    character->AddComponent<engine::CapsuleCollider>();
    engine::GameObject* range = engine::GameObject::Create("Range");
    range->SetLayer(kRangeLayer);
    range->transform().SetParent(&character->transform(), false);
    auto* rangeSphere = range->AddComponent<engine::SphereCollider>();
    rangeSphere->SetRadius(4.0f);
    rangeSphere->SetIsTrigger(true);

    std::vector<engine::Rigidbody*> zombies, brains;
    for (int i = 0; i < kLevelZombies; ++i) {
        engine::GameObject* z = engine::GameObject::Create("Zombie");
        z->SetLayer(kZombieLayer);
        // Thirty steps of 0.21 make 6.3 radians, just over a full turn, so the zombies start
        // evenly spaced on a ring of radius 14.
        const float angle = i * 0.21f;
        z->transform().SetPosition({14.0f * std::cos(angle), 1.0f, 14.0f * std::sin(angle)});
        auto* rb = z->AddComponent<engine::Rigidbody>();
        rb->SetMass(20.0f);
        // The zombie layer ignores the ground, so with gravity on nothing would stop them falling
        // through it.
        rb->SetUseGravity(false);
        rb->SetAngularDrag(0.05f);
        rb->SetFreezeRotation(true);
        auto* capsule = z->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(2.0f);
        zombies.push_back(rb);
    }
    for (int i = 0; i < kSleepingBrains; ++i) {
        engine::GameObject* brain = engine::GameObject::Create("Brain");
        brain->SetLayer(kBrainLayer);
        // Positions stay within 18 units of the centre, inside the walls, and the height equals
        // the collider's radius, so each brain starts touching the ground. Brain 5 gets x = 36.55
        // mod 36 - 18 = -17.45.
        brain->transform().SetPosition({std::fmod(i * 7.31f, 36.0f) - 18.0f, 0.2f, std::fmod(i * 3.17f, 36.0f) - 18.0f});
        brains.push_back(brain->AddComponent<engine::Rigidbody>());
        brain->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
        engine::GameObject* pickup = engine::GameObject::Create("Pickup");
        pickup->SetLayer(kCollectableLayer);
        pickup->transform().SetParent(&brain->transform(), false);
        auto* sphere = pickup->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(0.6f);
        sphere->SetIsTrigger(true);
    }

    for (int i = 0; i < kCarriedBrains; ++i) {
        engine::GameObject* brain = engine::GameObject::Create("CarriedBrain");
        brain->SetLayer(kBrainLayer);
        brain->transform().SetParent(&character->transform(), false);
        // The stack rises 0.3 per brain, from 1.2 for the first to 3.3 for the eighth, in the
        // character's local space.
        brain->transform().SetLocalPosition({0, 1.2f + 0.3f * i, -0.5f});
        brain->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        brain->AddComponent<engine::SphereCollider>()->SetEnabled(false);
        engine::GameObject* pickup = engine::GameObject::Create("Pickup");
        pickup->SetLayer(kCollectableLayer);
        pickup->transform().SetParent(&brain->transform(), false);
        auto* sphere = pickup->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetEnabled(false);
    }

    int step = 0;
    auto stepOnce = [&] {
        // The heading turns 0.4 radians per second at a speed of 5, so the unobstructed path is a
        // circle of radius 12.5.
        const float angle = step * kStep * 0.4f;
        // Read once before the zombies move, so all of them steer at the same point, where the
        // character stood before this step.
        const glm::vec3 at = character->transform().position();
        characterBody->SetVelocity({-5.0f * std::sin(angle), characterBody->velocity().y, 5.0f * std::cos(angle)});
        for (engine::Rigidbody* z : zombies) {
            const glm::vec3 p = z->transform().position();
            const glm::vec3 towards = glm::vec3(at.x - p.x, 0, at.z - p.z);
            const float length = glm::length(towards);
            // A zombie covers 0.03 units per step and stays put within 1 unit of the character,
            // which also avoids dividing by a zero length.
            z->transform().SetPosition(length > 1.0f ? p + towards / length * (1.5f * kStep) : p);
        }
        physics.Step(kStep);
        ++step;
    };
    // Long enough for the dropped brains to settle and fall asleep.
    for (int i = 0; i < 200; ++i) stepOnce();
    for (auto _ : state) stepOnce();
    state.counters["pairs"] = physics.contactPairCount();
    // Counts only the dropped brains, not the carried ones. A figure well under 60 means the timed
    // steps were not measuring a mostly sleeping level.
    state.counters["sleeping"] = static_cast<double>(
        std::count_if(brains.begin(), brains.end(), [](const engine::Rigidbody* rb) { return rb->IsSleeping(); }));
}
BENCHMARK(BM_PhysicsStepLevel)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace
