/*
 * Links a collider component to physics. Enabling and disabling register and unregister it with
 * the current PhysicsScene, if there is one; while it is registered, _proxy is set and property
 * changes go through the scene, otherwise they only update the field. Queries prefer what the
 * proxy knows and fall back on the transform hierarchy.
 */
#include "engine/physics/Collider.h"

#include "engine/data/Schema.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Collider::OnEnable() {
    if (auto* s = PhysicsWorld::TryScene()) s->AddCollider(*this);
}

void Collider::OnDisable() {
    if (auto* s = PhysicsWorld::TryScene()) s->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    // An unchanged value must stop here, since registering anew loses the current contacts.
    if (trigger == _isTrigger) return;
    _isTrigger = trigger;
    // A sensor and a solid shape are different Bullet objects: register anew.
    if (_proxy)
        if (auto* s = PhysicsWorld::TryScene()) {
            s->RemoveCollider(*this);
            s->AddCollider(*this);
        }
}

void Collider::SetCenter(const glm::vec3& center) {
    if (center == _center) return;
    _center = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (_proxy)
        if (auto* s = PhysicsWorld::TryScene()) s->QueueShape(*_proxy);
}

Rigidbody* Collider::attachedRigidbody() const {
    // While an attach is queued the proxy's body may be out of date, so the hierarchy is searched
    // instead, from this object upward.
    if (_proxy && !_proxy->attachQueued) return _proxy->body ? _proxy->body->rigidbody : nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    if (_proxy && _proxy->shape) {
        const ColliderProxy& p = *_proxy;
        const btTransform* pose = nullptr;
        btTransform childPose;
        if (p.objectInWorld) {
            pose = &p.object->getWorldTransform();
        } else if (!p.trigger && p.body && p.body->inWorld && !p.attachQueued) {
            // A solid part of a body has no Bullet object of its own: localToBody takes the shape
            // into body space, then the body's transform takes it into the world.
            childPose = p.body->body->getWorldTransform() * p.localToBody;
            pose = &childPose;
        }
        if (pose) {
            btVector3 aabbMin, aabbMax;
            p.shape->getAabb(*pose, aabbMin, aabbMax);
            // Corners 1 and 5 on an axis become centre 3 and extent 2.
            return {ToGlm((aabbMin + aabbMax) * btScalar(0.5)), ToGlm((aabbMax - aabbMin) * btScalar(0.5))};
        }
    }
    return {transform().position(), glm::vec3(0.0f)};
}

/// Every collider shares these; each shape hands them on before its own.
void Collider::Describe(SchemaBuilder<Collider> schema) {
    schema.Field("isTrigger", &Collider::_isTrigger).Field("center", &Collider::_center);
}

}  // namespace engine
