#pragma once
#include "engine/data/Describe.h"
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    static void Describe(SchemaBuilder<CapsuleCollider> schema);
    CapsuleCollider() = default;
    /// Scaled by the larger of the two axes across the capsule.
    float radius() const { return _radius; }
    void SetRadius(float radius);
    /// End to end, caps included; a height below two radii leaves a sphere.
    float height() const { return _height; }
    void SetHeight(float height);
    /// The local axis the capsule runs along: 0 = X, 1 = Y, 2 = Z.
    int direction() const { return _direction; }
    void SetDirection(int axis);

protected:
    btCollisionShape* CreateShape(const glm::vec3& absScale) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
