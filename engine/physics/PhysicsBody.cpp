#include "engine/physics/PhysicsBody.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Resting bodies fall asleep below these speeds (Bullet's own defaults put slowly
// walking bodies to sleep).
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
constexpr float kFriction = 0.6f;
constexpr float kMinMass = 1e-7f;

// The editor's drag takes drag * dt off the speed each step; Bullet multiplies the speed
// by (1 - damping)^dt. This damping gives the same loss per step.
float DampingForDrag(float drag, float dt) {
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    const float kept = std::max(0.0f, 1.0f - drag * dt);
    return std::clamp(1.0f - std::pow(kept, 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

PhysicsBody::PhysicsBody(Rigidbody& rb) : transform(&rb.transform()), rigidbody(&rb) {
    ownShape = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, ownShape.get(), btVector3(1, 1, 1));
    info.m_friction = kFriction;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    info.m_startWorldTransform = TransformPose();
    body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(this);
    body->setLinearVelocity(ToBt(rb._velocity));
    body->setAngularVelocity(ToBt(rb._angularVelocity));
}

PhysicsBody::~PhysicsBody() = default;

bool PhysicsBody::kinematic() const { return rigidbody->_isKinematic; }

btTransform PhysicsBody::TransformPose() const { return ToBt(transform->position(), transform->rotation()); }

btTransform PhysicsBody::LocalPose(const ColliderProxy& proxy, const btTransform& bodyPose) const {
    return bodyPose.inverseTimes(proxy.WorldPose());
}

void PhysicsBody::RebuildShape() {
    children.clear();
    for (ColliderProxy* p : solids)
        if (p->shape) children.push_back(p);
        else p->childIndex = -1;
    // Every change to the solids or their shapes ends in a rebuild before the next sync,
    // so what the sync reads here stays true until then.
    solidsBelow = solidsOnBody = false;
    solidScaleKnown = true;
    for (const ColliderProxy* p : solids) {
        if (!p->onBodyObject) {
            solidsBelow = true;
        } else if (!solidsOnBody) {
            solidsOnBody = true;
            solidScale = p->syncedScale;
        } else if (p->syncedScale != solidScale) {
            solidScaleKnown = false;
        }
    }

    if (children.empty()) {
        ownShape = std::make_unique<btEmptyShape>();
        body->setCollisionShape(ownShape.get());
    } else if (children.size() == 1 && children[0]->onBodyObject && children[0]->collider->center() == glm::vec3(0.0f)) {
        // One collider at the body's origin: no compound, the common and cheapest case.
        body->setCollisionShape(children[0]->shape.get());
        children[0]->childIndex = -1;
        children[0]->localToBody.setIdentity();
        ownShape.reset();
    } else {
        const btTransform bodyPose = TransformPose();
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(children.size()));
        for (size_t i = 0; i < children.size(); ++i) {
            ColliderProxy* p = children[i];
            p->localToBody = LocalPose(*p, bodyPose);
            p->childIndex = static_cast<int>(i);
            compound->addChildShape(p->localToBody, p->shape.get());
        }
        body->setCollisionShape(compound.get());
        ownShape = std::move(compound);
    }
}

void PhysicsBody::ApplySettings(const btVector3& worldGravity, float fixedSeconds) {
    const Rigidbody& rb = *rigidbody;
    const bool kin = rb._isKinematic;
    int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kin) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);

    btScalar mass = 0;
    btVector3 inertia(0, 0, 0);
    if (!kin) {
        mass = std::max(rb._mass, kMinMass);
        if (children.empty()) inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a 0.5 m ball's
        else body->getCollisionShape()->calculateLocalInertia(mass, inertia);
    }
    body->setMassProps(mass, inertia);
    body->updateInertiaTensor();

    if (kin || !rb._useGravity) {
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    } else {
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(worldGravity);
    }
    body->setDamping(DampingForDrag(rb._drag, fixedSeconds), DampingForDrag(rb._angularDrag, fixedSeconds));

    const int c = rb._constraints;
    auto free = [c](int bit) { return (c & bit) ? 0.0f : 1.0f; };
    body->setLinearFactor(btVector3(free(kFreezePositionX), free(kFreezePositionY), free(kFreezePositionZ)));
    body->setAngularFactor(btVector3(free(kFreezeRotationX), free(kFreezeRotationY), free(kFreezeRotationZ)));

    if (kin) {
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else if (body->getActivationState() == DISABLE_DEACTIVATION) {
        body->forceActivationState(ACTIVE_TAG);
        body->setDeactivationTime(0);
    }
}

void PhysicsBody::Teleport(const btTransform& pose, bool kinematic) {
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    if (!kinematic) body->activate(true);
}

void PhysicsBody::WriteBack() {
    const btTransform& w = body->getWorldTransform();
    Transform& t = *transform;
    const glm::vec3 position = ToGlm(w.getOrigin());
    const glm::quat rotation = ToGlm(w.getRotation());
    // A body that did not move comes back with its rotation rebuilt from Bullet's matrix,
    // a float step or two off the one it was given: rewriting that would move the whole
    // rig of every resting or agent-driven body each step, for nothing anyone can see.
    const glm::quat was = t.rotation();
    const float sign = glm::dot(was, rotation) < 0.0f ? -1.0f : 1.0f;
    const glm::vec4 off = glm::abs(glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w) -
                                   sign * glm::vec4(was.x, was.y, was.z, was.w));
    const bool sameRotation = std::max(std::max(off.x, off.y), std::max(off.z, off.w)) <= 1e-6f;
    if (position != t.position() || !sameRotation) t.SetPositionAndRotation(position, sameRotation ? was : rotation);
    MarkSynced();
}

void PhysicsBody::MarkSynced() {
    syncedVersion = transform->poseVersion();
}

int PhysicsBody::ObjectFlags() const {
    return kBodyObject | kHasBody | (children.empty() ? 0 : kSolidObject) | (kinematic() ? 0 : kDynamicBody);
}

ColliderProxy* PhysicsBody::ChildAt(int index) const {
    if (children.empty()) return nullptr;
    if (children.size() == 1 || index < 0) return children[0];
    return index < static_cast<int>(children.size()) ? children[index] : nullptr;
}

ColliderProxy* ProxyOfObject(const btCollisionObject& object, int childIndex) {
    if (object.getUserIndex() & kBodyObject)
        return static_cast<const PhysicsBody*>(object.getUserPointer())->ChildAt(childIndex);
    return static_cast<ColliderProxy*>(object.getUserPointer());
}

}  // namespace engine
