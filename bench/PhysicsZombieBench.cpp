#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"

// The horde's bodies as the zombie template builds them: dynamic capsules of 20 kg
// without gravity or drag, rotation frozen, on the Zombie layer that ignores the ground
// and other zombies, so they touch only the character and the level's walls. Each step
// every zombie is carried to where its navigation agent walked it (a teleport that keeps
// it awake), the character's kinematic body walks a circle through the front rows, then
// the world steps. The same bodies, filters and moves run once through our layer and
// once in bare Bullet, to price the layer on the configuration the game plays.

namespace {

constexpr float kSpacing = 1.5f;
constexpr float kStep = 0.02f;
constexpr int kGround = 3, kPlayer = 6, kZombie = 7, kWall = 0;
constexpr float kRadius = 0.4f, kHeight = 2.0f, kMass = 20.0f;

struct Layout {
    int columns;
    explicit Layout(int count) : columns(static_cast<int>(std::ceil(std::sqrt(count)))) {}
    glm::vec3 Start(int i) const {
        const float origin = -(columns - 1) * kSpacing / 2;
        return {origin + (i % columns) * kSpacing, 1.0f, origin + (i / columns) * kSpacing};
    }
};

// Each zombie shuffles round a small circle of its own, as agents steering at a moving
// target do; the character walks a wider one through the middle of the horde.
glm::vec3 ZombieAt(const Layout& layout, int i, int step) {
    const float angle = i * 0.7f + step * kStep * 1.5f;
    return layout.Start(i) + glm::vec3(0.3f * std::cos(angle), 0.0f, 0.3f * std::sin(angle));
}
glm::vec3 CharacterAt(int step) {
    const float angle = step * kStep * 0.5f;
    return {6.0f * std::cos(angle), 1.0f, 6.0f * std::sin(angle)};
}

// Walls the horde can lean on: a ring of boxes through the crowd.
glm::vec3 WallAt(int i) { return {12.0f * std::cos(i * 0.5f), 1.0f, 12.0f * std::sin(i * 0.5f)}; }
constexpr int kWalls = 12;

void BM_PhysicsStepZombies(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Layout layout(count);
    engine::World world;
    engine::PhysicsWorld& physics = world.physics();
    physics.SetLayerName(kGround, "Ground");
    physics.SetLayerName(kPlayer, "Player");
    physics.SetLayerName(kZombie, "Zombie");
    physics.IgnoreLayerCollision(kZombie, kZombie);
    physics.IgnoreLayerCollision(kZombie, kGround);

    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(kGround);
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({400, 1, 400});
    for (int i = 0; i < kWalls; ++i) {
        engine::GameObject* wall = engine::GameObject::Create("Wall");
        wall->SetLayer(kWall);
        wall->transform().SetPosition(WallAt(i));
        wall->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 0.5f});
    }
    engine::GameObject* character = engine::GameObject::Create("Player");
    character->SetLayer(kPlayer);
    character->transform().SetPosition(CharacterAt(0));
    character->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    character->AddComponent<engine::CapsuleCollider>();

    std::vector<engine::Transform*> zombies;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* z = engine::GameObject::Create("Zombie");
        z->SetLayer(kZombie);
        z->transform().SetPosition(layout.Start(i));
        auto* rb = z->AddComponent<engine::Rigidbody>();
        rb->SetMass(kMass);
        rb->SetUseGravity(false);
        rb->SetDrag(0.0f);
        rb->SetAngularDrag(0.05f);
        rb->SetFreezeRotation(true);
        auto* capsule = z->AddComponent<engine::CapsuleCollider>();
        capsule->SetRadius(kRadius);
        capsule->SetHeight(kHeight);
        zombies.push_back(&z->transform());
    }
    int step = 0;
    auto stepOnce = [&] {
        for (int i = 0; i < count; ++i) zombies[i]->SetPosition(ZombieAt(layout, i, step));
        character->transform().SetPosition(CharacterAt(step));
        physics.Step(kStep);
        ++step;
    };
    for (int i = 0; i < 20; ++i) stepOnce();
    for (auto _ : state) stepOnce();
    state.counters["pairs"] = physics.contactPairCount();
}

void BM_BareBulletStepZombies(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const Layout layout(count);
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    world.setForceUpdateAllAabbs(false);
    // The layer matrix as groups and masks: zombies ignore zombies and the ground.
    auto group = [](int layer) { return static_cast<int>(1u << layer); };
    auto mask = [&](int layer) {
        int m = -1;
        if (layer == kZombie) m &= ~(group(kZombie) | group(kGround));
        if (layer == kGround) m &= ~group(kZombie);
        return m;
    };

    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    auto addStatic = [&](btCollisionShape* shape, const glm::vec3& at, int layer) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        o->setFriction(0.6f);
        world.addCollisionObject(o.get(), group(layer), mask(layer));
        objects.push_back(std::move(o));
    };
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(200, 0.5f, 200)));
    addStatic(shapes.back().get(), {0, -0.5f, 0}, kGround);
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(1, 1, 0.25f)));
    for (int i = 0; i < kWalls; ++i) addStatic(shapes[1].get(), WallAt(i), kWall);

    auto makeBody = [&](float mass, btCollisionShape* shape, const glm::vec3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
        info.m_friction = 0.6f;
        info.m_linearSleepingThreshold = 0.1f;
        info.m_angularSleepingThreshold = 0.1f;
        return std::make_unique<btRigidBody>(info);
    };
    shapes.push_back(std::make_unique<btCapsuleShape>(0.5f, 1.0f));
    auto characterBody = makeBody(0.0f, shapes.back().get(), CharacterAt(0));
    btRigidBody* character = characterBody.get();
    character->setCollisionFlags(character->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    character->setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(character, group(kPlayer), mask(kPlayer));
    objects.push_back(std::move(characterBody));

    shapes.push_back(std::make_unique<btCapsuleShape>(kRadius, kHeight - 2 * kRadius));
    btCollisionShape* capsule = shapes.back().get();
    std::vector<btRigidBody*> zombies;
    for (int i = 0; i < count; ++i) {
        auto body = makeBody(kMass, capsule, layout.Start(i));
        body->setAngularFactor(btVector3(0, 0, 0));
        body->setDamping(0, 0.05f);
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
        world.addRigidBody(body.get(), group(kZombie), mask(kZombie));
        zombies.push_back(body.get());
        objects.push_back(std::move(body));
    }
    int step = 0;
    auto stepOnce = [&] {
        for (int i = 0; i < count; ++i) {
            const glm::vec3 p = ZombieAt(layout, i, step);
            const btTransform pose(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            zombies[i]->setWorldTransform(pose);
            zombies[i]->setInterpolationWorldTransform(pose);
            zombies[i]->activate(true);
        }
        const glm::vec3 c = CharacterAt(step);
        character->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
        world.stepSimulation(kStep, 0);
        ++step;
    };
    for (int i = 0; i < 20; ++i) stepOnce();
    for (auto _ : state) stepOnce();
    state.counters["manifolds"] = dispatcher.getNumManifolds();
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) world.removeCollisionObject(it->get());
}

}  // namespace

// A fixed count, so both runs step through the same 300 steps of the same walk.
BENCHMARK(BM_PhysicsStepZombies)->Arg(250)->Arg(2500)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_BareBulletStepZombies)->Arg(250)->Arg(2500)->Unit(benchmark::kMillisecond)->Iterations(300);
