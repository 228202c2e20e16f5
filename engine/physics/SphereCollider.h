#pragma once
#include "engine/data/Describe.h"
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    static void Describe(SchemaBuilder<SphereCollider> schema);
    SphereCollider() = default;
    /// Scaled by the largest axis of the world scale.
    float radius() const { return _radius; }
    void SetRadius(float radius);

protected:
    btCollisionShape* CreateShape(const glm::vec3& absScale) const override;

private:
    float _radius = 0.5f;
};

}  // namespace engine
