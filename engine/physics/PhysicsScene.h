#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/physics/CollisionFilter.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/DynamicsWorld.h"

namespace engine {

class Collider;
class ColliderProxy;
class PhysicsBody;
class PhysicsLayers;
class Rigidbody;
struct RaycastHit;

/// The Bullet world behind PhysicsWorld and everything in it. Registration from the
/// components only queues work; Flush applies it (new shapes, compounds, placements),
/// so a template with five colliders builds its body once.
class PhysicsScene {
public:
    explicit PhysicsScene(const PhysicsLayers& layers);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // ---- from the components ----
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void QueueShape(ColliderProxy& proxy);
    void QueueRebuild(PhysicsBody& body);
    void ApplySettings(PhysicsBody& body);

    // ---- the step ----
    void Step(float fixedSeconds);
    /// Applies queued registrations and shape changes.
    void Flush();
    /// Moves bodies, static colliders and triggers to where their transforms are now.
    void SyncTransforms();

    void SetGravity(const glm::vec3& gravity);
    glm::vec3 gravity() const;

    // ---- queries ----
    std::vector<Collider*> OverlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask, bool hitTriggers);
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                 bool hitTriggers, RaycastHit& hit);

    int bodyCount() const { return static_cast<int>(_bodies.size()); }
    int pairCount() const { return _contacts.pairCount(); }

private:
    PhysicsBody* FindOwner(const Collider& collider) const;
    void QueueAttach(ColliderProxy& proxy);
    void Attach(ColliderProxy& proxy);
    void Detach(ColliderProxy& proxy);
    void AddObject(ColliderProxy& proxy);
    void RemoveObject(ColliderProxy& proxy);
    void RebuildBody(PhysicsBody& body);
    void AddBodyToWorld(PhysicsBody& body);
    void RemoveBodyFromWorld(PhysicsBody& body);
    void SyncBodies();
    /// Places the compound children of solids on objects below the body's.
    void SyncSolidsBelow(PhysicsBody& body);
    void SyncOwnObjects(const std::vector<ColliderProxy*>& proxies, bool wakeNeighbours);
    void WriteBackBodies();
    void WakeBodiesIn(btVector3 aabbMin, btVector3 aabbMax);
    void RefilterAll();

    const PhysicsLayers& _layers;
    uint64_t _matrixVersion = 0;
    float _fixedSeconds = 0.02f;

    btDefaultCollisionConfiguration _config;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    DynamicsWorld _world;
    btGhostPairCallback _ghostPairs;
    PairFilter _filter;

    std::vector<std::unique_ptr<PhysicsBody>> _bodies;
    std::vector<std::unique_ptr<ColliderProxy>> _proxies;
    // Unregistered proxies wait here until the contact diff no longer names them.
    std::vector<std::unique_ptr<ColliderProxy>> _graveyard;
    std::vector<ColliderProxy*> _statics;
    std::vector<ColliderProxy*> _triggers;

    std::vector<PhysicsBody*> _newBodies;
    std::vector<PhysicsBody*> _rebuildQueue;
    std::vector<ColliderProxy*> _attachQueue;
    std::vector<ColliderProxy*> _shapeQueue;

    ContactTracker _contacts;
    std::vector<btCollisionObject*> _scratchObjects;
};

}  // namespace engine
