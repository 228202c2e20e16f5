#pragma once
#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/physics/Bounds.h"
#include "engine/scene/Component.h"

class btCollisionShape;

namespace engine {

class ColliderProxy;
class PhysicsScene;
class Rigidbody;

/// A shape on a game object. A solid collider becomes part of the nearest Rigidbody on
/// its object or an ancestor, or is static without one; a trigger is always a sensor of
/// its own that reports overlaps and blocks nothing. Shapes follow the object's world
/// scale; a scale of 0 on any axis takes the collider out of the world.
class Collider : public Component {
public:
    static void Describe(SchemaBuilder<Collider> schema);
    bool isTrigger() const { return _isTrigger; }
    /// Switching drops the collider's current contacts without exits.
    void SetIsTrigger(bool trigger);
    /// Offset of the shape in the object's local space (scaled with it).
    glm::vec3 center() const { return _center; }
    void SetCenter(const glm::vec3& center);

    /// The body this collider reports for: the nearest enabled Rigidbody on its object or
    /// an ancestor, or null.
    Rigidbody* attachedRigidbody() const;
    /// The world box around the shape as physics last placed it; empty at the object's
    /// position while the collider is out of the world.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    /// A new shape for a world scale with no zero axis (absolute values), or null when
    /// the collider's own dimensions leave nothing to collide with.
    virtual btCollisionShape* CreateShape(const glm::vec3& absScale) const = 0;
    /// Call after a dimension changed, so physics rebuilds the shape before the next step.
    void ShapeChanged();

private:
    friend class ColliderProxy;
    friend class PhysicsScene;

    bool _isTrigger = false;
    glm::vec3 _center{0.0f};
    ColliderProxy* _proxy = nullptr;  // set while registered with physics
};

}  // namespace engine
