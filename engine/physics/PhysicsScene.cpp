#include "engine/physics/PhysicsScene.h"

#include <algorithm>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

int LayerOf(const GameObject& go) { return go.layer() >= 0 && go.layer() < PhysicsLayers::kCount ? go.layer() : 0; }

bool SamePose(const btTransform& a, const btTransform& b) {
    return (a.getOrigin() - b.getOrigin()).length2() < btScalar(1e-10) &&
           std::abs(a.getRotation().dot(b.getRotation())) > btScalar(1 - 1e-7);
}

template <class T>
void Take(std::vector<T*>& list, T* item) {
    std::erase(list, item);
}

// The loops over every body wait on memory, not on arithmetic: a horde's bodies, their
// transforms and Bullet's objects lie all over the heap. Ask for the lines of the bodies a
// few places ahead while this one is worked on: the body itself first, its transform and
// Bullet object once the body has arrived.
constexpr size_t kPrefetchBodyAhead = 8;
constexpr size_t kPrefetchPartsAhead = 4;

void PrefetchBodies(const std::vector<std::unique_ptr<PhysicsBody>>& bodies, size_t i) {
    if (i + kPrefetchBodyAhead < bodies.size()) __builtin_prefetch(bodies[i + kPrefetchBodyAhead].get());
    if (i + kPrefetchPartsAhead < bodies.size()) {
        const PhysicsBody& ahead = *bodies[i + kPrefetchPartsAhead];
        const char* t = reinterpret_cast<const char*>(ahead.transform);
        __builtin_prefetch(t);
        __builtin_prefetch(t + 64);
        // Bullet's object: its pose and interpolation pose, its flags and activation
        // state just after, and its velocity further on.
        const btRigidBody& body = *ahead.body;
        const char* bt = reinterpret_cast<const char*>(&body);
        __builtin_prefetch(bt);
        __builtin_prefetch(bt + 64);
        __builtin_prefetch(bt + 128);
        __builtin_prefetch(bt + 192);
        __builtin_prefetch(&body.getLinearVelocity());
    }
}

}  // namespace

PhysicsScene::PhysicsScene(const PhysicsLayers& layers)
    : _layers(layers),
      _matrixVersion(layers.matrixVersion()),
      _dispatcher(&_config),
      _world(&_dispatcher, &_broadphase, &_solver, &_config) {
    _dispatcher.setNearCallback(&NearCallbackWithoutTriggers);
    _broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&_filter);
    _broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&_ghostPairs);
    // Static colliders and triggers update their boxes when they move; no need to
    // refresh every one of them each step.
    _world.setForceUpdateAllAabbs(false);
    _world.setGravity(btVector3(0, -9.81f, 0));
}

PhysicsScene::~PhysicsScene() {
    _contacts.Clear();
    for (auto& b : _bodies) {
        if (b->inWorld) _world.removeRigidBody(b->body.get());
        b->rigidbody->_body = nullptr;
    }
    for (auto& p : _proxies) {
        if (p->objectInWorld) _world.removeCollisionObject(p->object.get());
        p->collider->_proxy = nullptr;
    }
    _bodies.clear();
    _proxies.clear();
    _graveyard.clear();
}

// ---- registration ----

void PhysicsScene::AddBody(Rigidbody& rb) {
    if (rb._body) return;
    auto body = std::make_unique<PhysicsBody>(rb);
    rb._body = body.get();
    body->ApplySettings(_world.getGravity(), _fixedSeconds);
    _newBodies.push_back(body.get());
    _bodies.push_back(std::move(body));
}

void PhysicsScene::RemoveBody(Rigidbody& rb) {
    PhysicsBody* b = rb._body;
    if (!b) return;
    // Kept, so a body switched off and on again carries on as it was.
    rb._velocity = ToGlm(b->body->getLinearVelocity());
    rb._angularVelocity = ToGlm(b->body->getAngularVelocity());
    RemoveBodyFromWorld(*b);
    for (ColliderProxy* p : b->solids) {
        p->body = nullptr;
        p->childIndex = -1;
        QueueAttach(*p);
    }
    for (ColliderProxy* p : b->triggers) {
        p->body = nullptr;
        QueueAttach(*p);
    }
    Take(_newBodies, b);
    Take(_rebuildQueue, b);
    rb._body = nullptr;
    std::erase_if(_bodies, [b](const std::unique_ptr<PhysicsBody>& x) { return x.get() == b; });
}

void PhysicsScene::AddCollider(Collider& collider) {
    if (collider._proxy) return;
    auto proxy = std::make_unique<ColliderProxy>(collider);
    collider._proxy = proxy.get();
    QueueAttach(*proxy);
    _proxies.push_back(std::move(proxy));
}

void PhysicsScene::RemoveCollider(Collider& collider) {
    ColliderProxy* p = collider._proxy;
    if (!p) return;
    Detach(*p);
    p->alive = false;
    if (p->attachQueued) Take(_attachQueue, p);
    if (p->shapeQueued) Take(_shapeQueue, p);
    collider._proxy = nullptr;
    auto it = std::find_if(_proxies.begin(), _proxies.end(), [p](const auto& x) { return x.get() == p; });
    _graveyard.push_back(std::move(*it));
    _proxies.erase(it);
}

void PhysicsScene::QueueAttach(ColliderProxy& p) {
    if (p.attachQueued) return;
    p.attachQueued = true;
    _attachQueue.push_back(&p);
}

void PhysicsScene::QueueShape(ColliderProxy& p) {
    if (p.shapeQueued) return;
    p.shapeQueued = true;
    _shapeQueue.push_back(&p);
}

void PhysicsScene::QueueRebuild(PhysicsBody& b) {
    if (b.rebuildQueued) return;
    b.rebuildQueued = true;
    _rebuildQueue.push_back(&b);
}

void PhysicsScene::ApplySettings(PhysicsBody& b) {
    // Switching between kinematic and dynamic changes how the Bullet world files the
    // body: only a remove and re-add does that safely.
    if (b.inWorld && b.body->isKinematicObject() != b.kinematic()) {
        QueueRebuild(b);
        return;
    }
    b.ApplySettings(_world.getGravity(), _fixedSeconds);
}

PhysicsBody* PhysicsScene::FindOwner(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && rb->_body) return rb->_body;
    return nullptr;
}

// ---- placement ----

void PhysicsScene::Flush() {
    if (_layers.matrixVersion() != _matrixVersion) RefilterAll();

    // A new body takes over the colliders already below it that have no nearer body.
    std::vector<PhysicsBody*> fresh = std::move(_newBodies);
    _newBodies.clear();
    for (PhysicsBody* b : fresh) {
        b->Teleport(b->TransformPose());
        b->MarkSynced();
        for (Collider* c : b->rigidbody->gameObject().GetComponentsInChildren<Collider>(true))
            if (c->_proxy && FindOwner(*c) != c->_proxy->body) QueueAttach(*c->_proxy);
        QueueRebuild(*b);
    }

    std::vector<ColliderProxy*> attach = std::move(_attachQueue);
    _attachQueue.clear();
    for (ColliderProxy* p : attach) {
        p->attachQueued = false;
        Attach(*p);
    }

    std::vector<ColliderProxy*> shapes = std::move(_shapeQueue);
    _shapeQueue.clear();
    for (ColliderProxy* p : shapes) {
        p->shapeQueued = false;
        if (p->body && !p->trigger) {
            // The body's compound still points at the old shape until its rebuild below.
            p->RebuildShape();
            QueueRebuild(*p->body);
        } else {
            RemoveObject(*p);
            p->RebuildShape();
            AddObject(*p);
        }
        p->MarkSynced();
    }

    std::vector<PhysicsBody*> rebuild = std::move(_rebuildQueue);
    _rebuildQueue.clear();
    for (PhysicsBody* b : rebuild) {
        b->rebuildQueued = false;
        RebuildBody(*b);
    }
}

void PhysicsScene::Attach(ColliderProxy& p) {
    PhysicsBody* owner = FindOwner(*p.collider);
    Detach(p);
    p.body = owner;
    p.onBodyObject = owner && &owner->rigidbody->gameObject() == &p.collider->gameObject();
    p.RebuildShape();
    if (p.trigger) {
        if (owner) owner->triggers.push_back(&p);
        _triggers.push_back(&p);
        if (!p.object) {
            p.object = std::make_unique<btGhostObject>();
            p.object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
        }
        AddObject(p);
    } else if (owner) {
        p.object.reset();
        owner->solids.push_back(&p);
        QueueRebuild(*owner);
    } else {
        _statics.push_back(&p);
        if (!p.object) {
            p.object = std::make_unique<btCollisionObject>();
            p.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            p.object->setFriction(0.6f);
        }
        AddObject(p);
    }
    p.syncedPath = p.PathHash(owner ? &owner->rigidbody->transform() : nullptr);
    p.MarkSynced();
}

void PhysicsScene::Detach(ColliderProxy& p) {
    if (p.body) {
        if (p.trigger) {
            Take(p.body->triggers, &p);
        } else {
            Take(p.body->solids, &p);
            QueueRebuild(*p.body);
        }
        p.body = nullptr;
    }
    RemoveObject(p);
    Take(p.trigger ? _triggers : _statics, &p);
    p.childIndex = -1;
}

void PhysicsScene::AddObject(ColliderProxy& p) {
    const int layer = LayerOf(p.collider->gameObject());
    p.syncedLayer = layer;
    if (!p.shape || !p.object || p.objectInWorld) return;
    btCollisionObject& o = *p.object;
    o.setCollisionShape(p.shape.get());
    o.setWorldTransform(p.WorldPose());
    o.setUserPointer(&p);
    o.setUserIndex(p.ObjectFlags());
    _world.addCollisionObject(&o, static_cast<int>(1u << layer), static_cast<int>(_layers.CollisionMask(layer)));
    // Asleep like Bullet's own static bodies: never refreshed or tested on its own.
    o.forceActivationState(ISLAND_SLEEPING);
    p.objectInWorld = true;
    if (!p.trigger) {
        const btBroadphaseProxy* h = o.getBroadphaseHandle();
        WakeBodiesIn(h->m_aabbMin, h->m_aabbMax);
    }
}

void PhysicsScene::RemoveObject(ColliderProxy& p) {
    if (!p.objectInWorld) return;
    const btBroadphaseProxy* h = p.object->getBroadphaseHandle();
    const btVector3 aabbMin = h->m_aabbMin, aabbMax = h->m_aabbMax;
    _world.removeCollisionObject(p.object.get());
    p.objectInWorld = false;
    if (!p.trigger) WakeBodiesIn(aabbMin, aabbMax);
}

void PhysicsScene::RebuildBody(PhysicsBody& b) {
    RemoveBodyFromWorld(b);
    b.RebuildShape();
    b.ApplySettings(_world.getGravity(), _fixedSeconds);
    AddBodyToWorld(b);
    if (!b.kinematic()) b.body->activate(true);
}

void PhysicsScene::AddBodyToWorld(PhysicsBody& b) {
    if (b.inWorld) return;
    const int layer = LayerOf(b.rigidbody->gameObject());
    b.syncedLayer = layer;
    b.body->setUserIndex(b.ObjectFlags());
    _world.addRigidBody(b.body.get(), static_cast<int>(1u << layer), static_cast<int>(_layers.CollisionMask(layer)));
    b.inWorld = true;
}

void PhysicsScene::RemoveBodyFromWorld(PhysicsBody& b) {
    if (!b.inWorld) return;
    const btBroadphaseProxy* h = b.body->getBroadphaseHandle();
    btVector3 aabbMin = h->m_aabbMin, aabbMax = h->m_aabbMax;
    if (!(b.body->getUserIndex() & kSolidObject)) {
        // A shapeless body's broadphase box is not kept up to date; box it where it is.
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        b.body->getCollisionShape()->getAabb(b.body->getWorldTransform(), aabbMin, aabbMax);
        aabbMin -= threshold;
        aabbMax += threshold;
    }
    _world.removeRigidBody(b.body.get());
    b.inWorld = false;
    // Whatever rested on it must not hang in the air asleep.
    WakeBodiesIn(aabbMin, aabbMax);
}

void PhysicsScene::RefilterAll() {
    _matrixVersion = _layers.matrixVersion();
    for (auto& b : _bodies)
        if (b->inWorld) {
            _world.removeRigidBody(b->body.get());
            b->inWorld = false;
            AddBodyToWorld(*b);
        }
    for (auto& p : _proxies)
        if (p->objectInWorld) {
            _world.removeCollisionObject(p->object.get());
            p->objectInWorld = false;
            AddObject(*p);
        }
}

void PhysicsScene::WakeBodiesIn(btVector3 aabbMin, btVector3 aabbMax) {
    struct Collect : btBroadphaseAabbCallback {
        std::vector<btCollisionObject*>& out;
        explicit Collect(std::vector<btCollisionObject*>& o) : out(o) {}
        bool process(const btBroadphaseProxy* proxy) override {
            out.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    };
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    _scratchObjects.clear();
    Collect collect(_scratchObjects);
    _broadphase.aabbTest(aabbMin - margin, aabbMax + margin, collect);
    for (btCollisionObject* o : _scratchObjects)
        if ((o->getUserIndex() & (kBodyObject | kDynamicBody)) == (kBodyObject | kDynamicBody)) o->activate(true);
}

// ---- the step ----

void PhysicsScene::SetGravity(const glm::vec3& gravity) {
    _world.setGravity(ToBt(gravity));
    // Bullet only hands new gravity to awake bodies; every body gets it, and wakes.
    for (auto& b : _bodies) {
        ApplySettings(*b);
        if (!b->kinematic()) b->body->activate(true);
    }
}

glm::vec3 PhysicsScene::gravity() const { return ToGlm(_world.getGravity()); }

void PhysicsScene::SyncBodies() {
    const size_t count = _bodies.size();
    for (size_t i = 0; i < count; ++i) {
        PrefetchBodies(_bodies, i);
        PhysicsBody& b = *_bodies[i];
        if (!b.inWorld) continue;
        const Transform& t = *b.transform;
        if (LayerOf(t.gameObject()) != b.syncedLayer) QueueRebuild(b);
        // The last flush filed the body by its component's setting, so Bullet's flag
        // answers without a look at the component.
        const bool kinematic = b.body->isKinematicObject();
        if (t.poseVersion() != b.syncedVersion) {
            const btTransform pose = b.TransformPose();
            if (b.solidsOnBody && !(b.solidScaleKnown && t.lossyScale() == b.solidScale))
                for (ColliderProxy* p : b.solids)
                    if (p->onBodyObject && t.lossyScale() != p->syncedScale) QueueShape(*p);
            b.Teleport(pose, kinematic);
            b.MarkSynced();
        }
        if (b.hasMovePosition || b.hasMoveRotation) {
            btTransform target = b.body->getWorldTransform();
            if (b.hasMovePosition) target.setOrigin(ToBt(b.movePosition));
            if (b.hasMoveRotation) target.setRotation(ToBt(b.moveRotation));
            // A kinematic body travels (Bullet derives its velocity from the move); a
            // dynamic one is placed.
            if (kinematic) b.body->setWorldTransform(target);
            else b.Teleport(target, kinematic);
            b.hasMovePosition = b.hasMoveRotation = false;
            b.writeBackPending = true;
        }
        if (b.solidsBelow) SyncSolidsBelow(b);
        b.activeBeforeStep = b.body->isActive();
        b.velocityBeforeStep = b.body->getLinearVelocity();
    }
}

void PhysicsScene::SyncSolidsBelow(PhysicsBody& b) {
    const Transform& t = *b.transform;
    for (ColliderProxy* p : b.solids) {
        if (p->onBodyObject) continue;
        const Transform& ct = p->collider->transform();
        if (ct.poseVersion() == p->syncedVersion) continue;
        const uint64_t path = p->PathHash(&t);
        if (path != p->syncedPath) {
            if (FindOwner(*p->collider) != &b) {
                QueueAttach(*p);
                continue;
            }
            p->syncedPath = path;
        }
        if (ct.lossyScale() != p->syncedScale) {
            QueueShape(*p);
        } else if (p->childIndex >= 0) {
            const btTransform local = b.TransformPose().inverseTimes(p->WorldPose());
            if (!SamePose(local, p->localToBody)) {
                static_cast<btCompoundShape*>(b.body->getCollisionShape())->updateChildTransform(p->childIndex, local);
                p->localToBody = local;
                if (!b.kinematic()) b.body->activate(true);
            }
        }
        p->MarkSynced();
    }
}

void PhysicsScene::SyncOwnObjects(const std::vector<ColliderProxy*>& proxies, bool wakeNeighbours) {
    for (ColliderProxy* p : proxies) {
        const Transform& t = p->collider->transform();
        const int layer = LayerOf(p->collider->gameObject());
        const bool moved = t.poseVersion() != p->syncedVersion;
        if (!moved && layer == p->syncedLayer) {
            // Still since the last step: asleep again, so its box settles into the
            // broadphase's fixed set and costs nothing until it moves.
            if (p->trigger && p->objectInWorld && p->object->isActive()) p->object->forceActivationState(ISLAND_SLEEPING);
            continue;
        }
        if (moved) {
            const uint64_t path = p->PathHash(p->body ? &p->body->rigidbody->transform() : nullptr);
            if (path != p->syncedPath) {
                if (FindOwner(*p->collider) != p->body) {
                    QueueAttach(*p);
                    continue;
                }
                p->syncedPath = path;
            }
            if (t.lossyScale() != p->syncedScale) {
                QueueShape(*p);
                continue;
            }
        }
        if (layer != p->syncedLayer) {
            RemoveObject(*p);
            AddObject(*p);
        } else if (p->objectInWorld) {
            btCollisionObject& o = *p->object;
            const btBroadphaseProxy* h = o.getBroadphaseHandle();
            const btVector3 oldMin = h->m_aabbMin, oldMax = h->m_aabbMax;
            o.setWorldTransform(p->WorldPose());
            _world.updateSingleAabb(&o);
            // A trigger placed once a step would drop out of the broadphase's moving set
            // between two of its passes and be filed afresh each time, the dearest thing
            // the broadphase does; awake, Bullet re-boxes it in the step's own pass and
            // keeps it moving until a step finds it still.
            if (p->trigger) o.forceActivationState(ACTIVE_TAG);
            if (wakeNeighbours) {
                btVector3 aabbMin = oldMin, aabbMax = oldMax;
                aabbMin.setMin(h->m_aabbMin);
                aabbMax.setMax(h->m_aabbMax);
                WakeBodiesIn(aabbMin, aabbMax);
            }
        }
        p->MarkSynced();
    }
}

void PhysicsScene::SyncTransforms() {
    Flush();
    SyncBodies();
    SyncOwnObjects(_statics, true);
    SyncOwnObjects(_triggers, false);
    Flush();
}

void PhysicsScene::WriteBackBodies() {
    const size_t count = _bodies.size();
    for (size_t i = 0; i < count; ++i) {
        PrefetchBodies(_bodies, i);
        PhysicsBody& b = *_bodies[i];
        if (!b.inWorld) continue;
        // No game code ran since the sync, so Bullet's filing still matches the component.
        if (b.body->isKinematicObject() ? b.writeBackPending : (b.activeBeforeStep || b.body->isActive())) b.WriteBack();
        b.writeBackPending = false;
    }
}

void PhysicsScene::Step(float fixedSeconds) {
    if (fixedSeconds != _fixedSeconds) {
        _fixedSeconds = fixedSeconds;  // drag is converted per step length
        for (auto& b : _bodies) ApplySettings(*b);
    }
    Flush();
    SyncBodies();
    SyncOwnObjects(_statics, true);
    Flush();

    _world.stepSimulation(fixedSeconds, 0);  // exactly one step of this length

    WriteBackBodies();
    // Triggers are only tested, never simulated: placing them after the write-back puts
    // the ones that ride on bodies where their bodies ended up.
    SyncOwnObjects(_triggers, false);
    Flush();
    if (!_triggers.empty()) {
        // The broadphase still holds the boxes from before the bodies moved; refresh
        // them so trigger candidates match the poses the exact tests use.
        _world.updateAabbs();
        _world.computeOverlappingPairs();
    }

    _contacts.Gather(_world, _triggers);
    _contacts.Diff();
    _graveyard.clear();
    _contacts.Dispatch();  // game code from here on: destroys and disables are safe
}

// ---- queries ----

std::vector<Collider*> PhysicsScene::OverlapSphere(const glm::vec3& centre, float radius, uint32_t layerMask,
                                                   bool hitTriggers) {
    Flush();
    return OverlapSphereIn(_world, centre, radius, layerMask, hitTriggers);
}

bool PhysicsScene::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask,
                           bool hitTriggers, RaycastHit& hit) {
    Flush();
    return RaycastIn(_world, origin, direction, maxDistance, layerMask, hitTriggers, hit);
}

}  // namespace engine
