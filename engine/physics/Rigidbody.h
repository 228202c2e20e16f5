#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsBody;
class PhysicsScene;

enum class ForceMode {
    Force,           // mass-dependent, spread over the next step
    Acceleration,    // mass-independent, spread over the next step
    Impulse,         // mass-dependent, at once
    VelocityChange,  // mass-independent, at once
};

/// Axis locks, with the editor's bit values so designer data can carry them as a number.
enum RigidbodyConstraints : int {
    kFreezeNone = 0,
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

/// A simulated body. Its solid colliders (on its object and on descendants without a
/// body of their own) form one shape. A dynamic body writes its pose back to the
/// transform after every step; moving the transform teleports the body and keeps its
/// velocity. A kinematic body follows MovePosition targets or its transform and pushes
/// dynamic bodies without being pushed.
class Rigidbody : public Component {
public:
    static void Describe(SchemaBuilder<Rigidbody> schema);
    /// The engine reads one per object; data may not add a second.
    static constexpr bool kOnePerObject = true;
    Rigidbody() = default;

    float mass() const { return _mass; }
    void SetMass(float mass);
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    /// Fraction of speed lost per second (0: none), as the editor defines it.
    float drag() const { return _drag; }
    void SetDrag(float drag);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    int constraints() const { return _constraints; }
    void SetConstraints(int constraints);
    bool freezeRotation() const { return (_constraints & kFreezeRotation) == kFreezeRotation; }
    void SetFreezeRotation(bool freeze);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    /// Radians per second about each world axis.
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    /// Where the body is in the simulation (the transform's pose until it joins the world).
    glm::vec3 position() const;
    glm::quat rotation() const;
    /// Teleports the body at once and moves its transform with it; velocity is kept.
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    /// Applied at the next physics step: a kinematic body travels there within the step,
    /// pushing what it meets; a dynamic body is placed there.
    void MovePosition(const glm::vec3& p);
    void MoveRotation(const glm::quat& q);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsBody;
    friend class PhysicsScene;

    void SettingsChanged();

    float _mass = 1.0f;
    bool _isKinematic = false;
    bool _useGravity = true;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    int _constraints = kFreezeNone;
    // Held while the body is out of the world, handed to it when it joins.
    glm::vec3 _velocity{0.0f};
    glm::vec3 _angularVelocity{0.0f};
    PhysicsBody* _body = nullptr;
};

}  // namespace engine
