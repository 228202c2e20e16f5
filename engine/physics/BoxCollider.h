/*
 * Declares a box-shaped collider that stores only its unscaled size and leaves registration,
 * triggers and offset to Collider; the world scale arrives as an argument of CreateShape.
 */
#pragma once
#include "engine/data/Describe.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    static void Describe(SchemaBuilder<BoxCollider> schema);
    BoxCollider() = default;
    /// Full edge lengths in local space.
    glm::vec3 size() const { return _size; }
    void SetSize(const glm::vec3& size);

protected:
    btCollisionShape* CreateShape(const glm::vec3& absScale) const override;

private:
    glm::vec3 _size{1.0f};
};

}  // namespace engine
