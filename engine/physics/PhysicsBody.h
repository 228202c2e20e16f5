#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class ColliderProxy;
class GameObject;
class Rigidbody;
class Transform;

/// The Bullet side of one enabled Rigidbody: the btRigidBody and the shape made of its
/// solid colliders (the collider's own shape when there is one at the body's origin,
/// otherwise a compound with each collider placed relative to the body).
class alignas(64) PhysicsBody {
public:
    explicit PhysicsBody(Rigidbody& rigidbody);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    // What the sync before the step and the write-back after it read of every body come
    // first, in the object's first cache line: a horde walks thousands of bodies twice
    // a step, and each line more is a miss per body once the horde outgrows the cache.
    std::unique_ptr<btRigidBody> body;
    /// The rigidbody's transform, so the sync need not go through the component.
    Transform* transform;
    uint64_t syncedVersion = 0;
    int syncedLayer = 0;
    bool inWorld = false;
    // Kinematic moves and placements asked for since the last step.
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    /// A kinematic body moved by a target writes its pose back after the step.
    bool writeBackPending = false;
    /// A body that fell asleep within the step still writes its last pose back.
    bool activeBeforeStep = false;
    /// Some solid sits on an object below the body's and has a pose of its own in the compound.
    bool solidsBelow = false;
    /// Some solid sits on the body's own object.
    bool solidsOnBody = false;
    /// All solids on the body's object were built at `solidScale`, so the sync of a body
    /// that was not rescaled needs no look at its colliders.
    bool solidScaleKnown = false;
    glm::vec3 solidScale{1.0f};
    btVector3 velocityBeforeStep{0, 0, 0};

    Rigidbody* rigidbody;
    /// The compound, or the stand-in while no collider gives the body a shape.
    std::unique_ptr<btCollisionShape> ownShape;
    /// Every solid collider that belongs to this body, touching or not.
    std::vector<ColliderProxy*> solids;
    /// The ones in the shape, in compound child order.
    std::vector<ColliderProxy*> children;
    /// Triggers that report for this body.
    std::vector<ColliderProxy*> triggers;

    bool rebuildQueued = false;
    glm::vec3 movePosition{0.0f};
    glm::quat moveRotation{1.0f, 0.0f, 0.0f, 0.0f};

    bool kinematic() const;
    /// Rebuilds the shape from `solids` at the current poses and scales, and notes what
    /// the sync needs to know of them.
    void RebuildShape();
    /// Mass, inertia, gravity, drag and axis locks from the component.
    void ApplySettings(const btVector3& worldGravity, float fixedSeconds);
    /// The transform's pose: where the body belongs when game code moved it.
    btTransform TransformPose() const;
    /// Puts the body there with no travel in between; velocity is kept.
    void Teleport(const btTransform& pose) { Teleport(pose, kinematic()); }
    /// The same, for a caller that already knows whether the body is kinematic.
    void Teleport(const btTransform& pose, bool kinematic);
    /// Writes the simulated pose to the transform and records it as synced.
    void WriteBack();
    /// Records the transform's pose version as synced (the layer is recorded when the
    /// body joins the world, so a change is never mistaken for synced).
    void MarkSynced();
    int ObjectFlags() const;
    /// The collider a contact on child `index` belongs to (-1: the body's only shape).
    ColliderProxy* ChildAt(int index) const;

private:
    btTransform LocalPose(const ColliderProxy& proxy, const btTransform& bodyPose) const;
};

}  // namespace engine

namespace engine {

/// The collider behind a Bullet object and, for a body, the compound child `childIndex`
/// (-1 for an object without children). Null for a body's shapeless stand-in.
ColliderProxy* ProxyOfObject(const btCollisionObject& object, int childIndex);

}  // namespace engine
