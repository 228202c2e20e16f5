#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};
    /// Points from the other collider toward the receiving one.
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    /// Negative while the shapes overlap.
    float separation = 0.0f;
};

/// What a collision callback is told about the other side. Pointers are valid for the
/// callback only; keep a Ref to hold on to anything.
struct Collision {
    /// The other side's collider, its object, its body (null when static) and that body's object.
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* rigidbodyObject = nullptr;
    /// The receiving side's own collider, which tells the parts of a compound body apart.
    Collider* thisCollider = nullptr;
    /// Empty on exit.
    std::vector<ContactPoint> contacts;
    /// The other body's velocity minus this one's, as they were before the step.
    glm::vec3 relativeVelocity{0.0f};
};

}  // namespace engine
