#pragma once
#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

namespace engine {

class Collider;
class PhysicsBody;

/// The Bullet side of one enabled collider: its shape, and its own collision object when
/// it is static or a trigger. A solid collider under a body lends its shape to the
/// body's compound instead. Lives from the collider's OnEnable until the contact step
/// after its OnDisable, so pairs that still name it can tell it is gone.
class ColliderProxy {
public:
    explicit ColliderProxy(Collider& collider);
    ~ColliderProxy();
    ColliderProxy(const ColliderProxy&) = delete;
    ColliderProxy& operator=(const ColliderProxy&) = delete;

    Collider* collider;  // valid while alive
    const int id;        // the collider's instance id; orders pairs and callbacks
    const bool trigger;
    bool alive = true;

    /// Null while the collider touches nothing (a zero scale axis, a zero size).
    std::unique_ptr<btCollisionShape> shape;
    /// Static colliders and triggers only.
    std::unique_ptr<btCollisionObject> object;
    bool objectInWorld = false;

    /// The body a solid collider is part of, or that a trigger reports for.
    PhysicsBody* body = nullptr;
    bool onBodyObject = false;
    /// Index in the body's compound; -1 when the body uses the shape as it is.
    int childIndex = -1;
    btTransform localToBody = btTransform::getIdentity();

    // What physics last saw, to notice moves, rescales, layer changes and reparenting.
    uint64_t syncedVersion = 0;
    glm::vec3 syncedScale{1.0f};
    int syncedLayer = 0;
    uint64_t syncedPath = 0;

    bool attachQueued = false;
    bool shapeQueued = false;

    /// A fresh shape for the collider's current world scale; reads the pose and records it.
    void RebuildShape();
    /// The collider's world pose with its centre applied (no scale).
    btTransform WorldPose() const;
    /// The transforms from the collider up to `stopAt` (or the root), as one number.
    uint64_t PathHash(const void* stopAt) const;
    /// Records the transform's current pose version as synced. Reads the pose first, so
    /// the transforms above are clean and any later move of theirs changes the version.
    void MarkSynced();
    int ObjectFlags() const;
};

}  // namespace engine
