/*
 * Forwards a component's settings, speeds, forces and poses to its Bullet body through the `_body`
 * link, which may be null. OnEnable and OnDisable ask the live scene to add or remove the body.
 * Setters store their field first and then have the scene apply it, while velocities go straight
 * to Bullet when a body exists and into held fields when none does. Forces, sleep and wake
 * requests without a body are dropped, and on a kinematic one as well.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/data/Schema.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

void Rigidbody::OnEnable() {
    if (auto* s = PhysicsWorld::TryScene()) s->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (auto* s = PhysicsWorld::TryScene()) s->RemoveBody(*this);
}

// Needs both a body and a live world; otherwise the new value just stays in its field.
void Rigidbody::SettingsChanged() {
    if (_body)
        if (auto* s = PhysicsWorld::TryScene()) s->ApplySettings(*_body);
}

void Rigidbody::SetMass(float mass) {
    _mass = mass;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == _isKinematic) return;
    _isKinematic = kinematic;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    SettingsChanged();
}

void Rigidbody::SetDrag(float drag) {
    _drag = drag;
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = drag;
    SettingsChanged();
}

void Rigidbody::SetConstraints(int constraints) {
    // Bits outside the six axis locks are dropped silently: 17 (1 + 16) is stored as 16. Loaded
    // data with such bits gets an error from Describe instead.
    _constraints = constraints & kFreezeAll;
    SettingsChanged();
}

// Touches the rotation bits (16 + 32 + 64 = 112) and keeps the position locks: 4 becomes 116 when
// freezing, and 116 goes back to 4.
void Rigidbody::SetFreezeRotation(bool freeze) {
    SetConstraints(freeze ? (_constraints | kFreezeRotation) : (_constraints & ~kFreezeRotation));
}

glm::vec3 Rigidbody::velocity() const { return _body ? ToGlm(_body->body->getLinearVelocity()) : _velocity; }

void Rigidbody::SetVelocity(const glm::vec3& v) {
    if (!_body) {
        _velocity = v;
        return;
    }
    _body->body->setLinearVelocity(ToBt(v));
    // Zeroing a resting body's speed (a stop every frame) must not keep it awake.
    if (v != glm::vec3(0.0f) && !_isKinematic) _body->body->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return _body ? ToGlm(_body->body->getAngularVelocity()) : _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    if (!_body) {
        _angularVelocity = w;
        return;
    }
    _body->body->setAngularVelocity(ToBt(w));
    // As in SetVelocity, a zero speed leaves a sleeping body asleep.
    if (w != glm::vec3(0.0f) && !_isKinematic) _body->body->activate(true);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!_body || _isKinematic) return;
    btRigidBody& b = *_body->body;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: b.applyCentralForce(f); break;
        // Bullet divides a force by the mass when it integrates, so multiplying by the mass
        // cancels it: 10 on a body of mass 4 applies a force of 40 and still accelerates it by 10.
        case ForceMode::Acceleration: b.applyCentralForce(f * b.getMass()); break;
        case ForceMode::Impulse: b.applyCentralImpulse(f); break;
        // setLinearVelocity ignores the linear factor that the force and impulse calls apply
        // themselves, so it is multiplied in here; an axis with factor 0 gains no speed.
        case ForceMode::VelocityChange: b.setLinearVelocity(b.getLinearVelocity() + f * b.getLinearFactor()); break;
    }
    b.activate(true);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!_body || _isKinematic) return;
    btRigidBody& b = *_body->body;
    const btVector3 t = ToBt(torque);
    // Turns an angular acceleration into a speed change: 5 with a fixed step of 0.02 s adds 0.1
    // radians per second.
    const btScalar dt = Time::fixedDeltaTime();
    switch (mode) {
        case ForceMode::Force: b.applyTorque(t); break;
        // What the step would add for this acceleration, added now.
        case ForceMode::Acceleration: b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor() * dt); break;
        case ForceMode::Impulse: b.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: b.setAngularVelocity(b.getAngularVelocity() + t * b.getAngularFactor()); break;
    }
    b.activate(true);
}

glm::vec3 Rigidbody::position() const {
    // A body can exist without being in the world, so both are tested before its Bullet pose is
    // used.
    return _body && _body->inWorld ? ToGlm(_body->body->getWorldTransform().getOrigin()) : transform().position();
}

glm::quat Rigidbody::rotation() const {
    return _body && _body->inWorld ? ToGlm(_body->body->getWorldTransform().getRotation()) : transform().rotation();
}

// The order matters: the transform is written first, its pose is then handed to Teleport, and the
// body is marked synced last.
void Rigidbody::SetPosition(const glm::vec3& p) {
    transform().SetPosition(p);
    if (!_body) return;
    _body->Teleport(_body->TransformPose());
    _body->MarkSynced();
}

void Rigidbody::SetRotation(const glm::quat& q) {
    transform().SetRotation(q);
    if (!_body) return;
    _body->Teleport(_body->TransformPose());
    _body->MarkSynced();
}

void Rigidbody::MovePosition(const glm::vec3& p) {
    if (!_body) {
        transform().SetPosition(p);
        return;
    }
    // Only records a target, so a second call before the step replaces the first. Rotation has its
    // own flag, so either can be requested alone.
    _body->hasMovePosition = true;
    _body->movePosition = p;
}

void Rigidbody::MoveRotation(const glm::quat& q) {
    if (!_body) {
        transform().SetRotation(q);
        return;
    }
    _body->hasMoveRotation = true;
    // Keeps the stored target a unit quaternion; glm turns a zero-length one into the identity.
    _body->moveRotation = glm::normalize(q);
}

void Rigidbody::Sleep() {
    if (!_body || _isKinematic) return;
    // Speeds are cleared first, so a later wake does not resume the old motion.
    _body->body->setLinearVelocity(btVector3(0, 0, 0));
    _body->body->setAngularVelocity(btVector3(0, 0, 0));
    _body->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    // activate(true) also restarts Bullet's deactivation timer, so calling this regularly keeps a
    // body from falling asleep.
    if (_body && !_isKinematic) _body->body->activate(true);
}

// False without a body and for a kinematic one, whatever Bullet's activation state says.
bool Rigidbody::IsSleeping() const { return _body && !_isKinematic && !_body->body->isActive(); }

void Rigidbody::Describe(SchemaBuilder<Rigidbody> schema) {
    schema.Field("mass", &Rigidbody::_mass)
        .Field("isKinematic", &Rigidbody::_isKinematic)
        .Field("useGravity", &Rigidbody::_useGravity)
        .Field("drag", &Rigidbody::_drag)
        .Field("angularDrag", &Rigidbody::_angularDrag)
        .Field("constraints", &Rigidbody::_constraints)
        .Custom("freezeRotation",
                [](Rigidbody& rb, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
                    bool freeze = false;
                    // A value that cannot be read returns before the constraints are touched.
                    if (!FieldIO<bool>::Read(j, freeze, ctx, p)) return false;
                    // freezeRotation has no field of its own; it edits the rotation bits inside
                    // `_constraints`.
                    rb._constraints = freeze ? (rb._constraints | kFreezeRotation) : (rb._constraints & ~kFreezeRotation);
                    return true;
                })
        .Check([](const Rigidbody& rb, LoadContext& ctx, const std::string& p) {
            if (rb._mass < 0.0f) ctx.Error(p + "/mass", "must not be negative, got " + std::to_string(rb._mass));
            if (rb._drag < 0.0f) ctx.Error(p + "/drag", "must not be negative");
            if (rb._angularDrag < 0.0f) ctx.Error(p + "/angularDrag", "must not be negative");
            if (rb._constraints & ~kFreezeAll)
                ctx.Error(p + "/constraints", "unknown bits (freeze position x/y/z = 2/4/8, rotation x/y/z = 16/32/64)");
        });
}

}  // namespace engine
