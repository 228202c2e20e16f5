/*
 * Turns the contacts of a physics step into enter, stay and exit callbacks. Gather collects
 * touching collider pairs from Bullet's manifolds and the trigger ghosts, Diff compares them with
 * the previous step's pairs, and Dispatch calls the components on both sides. They must run in
 * that order: events point into the two pair lists, pairs index into _runs and runs into _points,
 * so another Gather before Dispatch would leave the events dangling. Callbacks can disable or
 * destroy objects, so state is checked again before each delivery.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/CollisionFilter.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

/// Which parts of the other object a trigger really overlaps (Bullet also reports near
/// misses; only points at or below zero distance count).
struct TouchTest : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    std::vector<int>& touched;
    TouchTest(const btCollisionObject* s, std::vector<int>& out) : self(s), touched(out) {}
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper*, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        // Bullet may hand over the two objects in either order, so the index is taken from
        // whichever side is not the trigger.
        const int index = w0->getCollisionObject() == self ? index1 : index0;
        if (std::find(touched.begin(), touched.end(), index) == touched.end()) touched.push_back(index);
        return 0;
    }
};

// A collider without a body counts as at rest.
glm::vec3 VelocityBeforeStep(const ColliderProxy& p) {
    return p.body ? ToGlm(p.body->velocityBeforeStep) : glm::vec3(0.0f);
}

// The alive test comes first: the collider pointer is valid only while it holds.
bool Reporting(const ColliderProxy& p) {
    return p.alive && !p.collider->IsMarkedForDestroy() && p.collider->gameObject().activeInHierarchy();
}

// Orders pairs by a's id, then b's, the same order Gather sorts runs in; Diff's merge depends on
// the two agreeing.
bool KeyLess(const ColliderProxy* a0, const ColliderProxy* b0, const ColliderProxy* a1, const ColliderProxy* b1) {
    return a0->id != a1->id ? a0->id < a1->id : b0->id < b1->id;
}

bool Hears(const Component& c, uint8_t hooks) { return (ComponentType::DeclaredHooksOf(c) & hooks) != 0; }

/// Whether any component of `go` declares a hook of the kind: a sleeping brain and the
/// ground it lies on report a stay every step, and neither has anyone listening.
bool AnyoneHears(const GameObject& go, uint8_t hooks) {
    const auto& components = go.components();
    for (size_t i = 1; i < components.size(); ++i)
        if (Hears(*components[i], hooks)) return true;
    return false;
}

}  // namespace

// Starts a run, a stretch of consecutive _points shared by one pair, with the lower id as `a`. Ids
// 9 and 4 are stored as 4, 9 with their velocities swapped along, so a pair has the same key
// whichever way Bullet reports it.
void ContactTracker::AddRun(ColliderProxy* p0, ColliderProxy* p1, const glm::vec3& v0, const glm::vec3& v1) {
    const bool swap = p0->id > p1->id;
    _runs.push_back({swap ? p1 : p0, swap ? p0 : p1, static_cast<uint32_t>(_points.size()), 0,
                     static_cast<uint32_t>(_runs.size()), swap ? v1 : v0, swap ? v0 : v1});
}

void ContactTracker::Gather(btCollisionWorld& world, const std::vector<ColliderProxy*>& triggers) {
    // The last result becomes _previous, and its old storage is reused for the new one. Previous
    // pairs keep run indices that mean nothing once _runs is cleared.
    std::swap(_previous, _current);
    _current.clear();
    _runs.clear();
    _points.clear();

    btDispatcher& dispatcher = *world.getDispatcher();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject& o0 = *m->getBody0();
        const btCollisionObject& o1 = *m->getBody1();
        const ColliderProxy* lastP0 = nullptr;
        const ColliderProxy* lastP1 = nullptr;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > 0) continue;
            ColliderProxy* p0 = ProxyOfObject(o0, pt.m_index0);
            ColliderProxy* p1 = ProxyOfObject(o1, pt.m_index1);
            if (!p0 || !p1 || p0 == p1 || !p0->alive || !p1->alive) continue;
            // A compound body can put several colliders in one manifold, so a new run starts
            // whenever the pair changes. Points for children A, B, A make three runs; the sort
            // below brings the two A runs together.
            if (p0 != lastP0 || p1 != lastP1) {
                AddRun(p0, p1, VelocityBeforeStep(*p0), VelocityBeforeStep(*p1));
                lastP0 = p0;
                lastP1 = p1;
            }
            // Bullet's normal points from object 1 toward object 0; ours toward the pair's `a`.
            const bool flip = _runs.back().a != p0;
            const glm::vec3 normal = ToGlm(pt.m_normalWorldOnB) * (flip ? -1.0f : 1.0f);
            const glm::vec3 point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
            _points.push_back({point, normal, pt.getDistance()});
            ++_runs.back().pointCount;
        }
    }

    // Triggers are kept out of the step's narrowphase, so their overlaps are tested here; these
    // runs carry no points.
    for (ColliderProxy* t : triggers) {
        if (!t->alive || !t->objectInWorld) continue;
        auto* ghost = static_cast<btGhostObject*>(t->object.get());
        for (int k = 0; k < ghost->getNumOverlappingObjects(); ++k) {
            const btCollisionObject* other = ghost->getOverlappingObject(k);
            if (!(other->getUserIndex() & (kSolidObject | kTriggerObject))) continue;
            // Two triggers see each other; the one with the lower id tests the pair.
            if ((other->getUserIndex() & kTriggerObject) && static_cast<const ColliderProxy*>(other->getUserPointer())->id < t->id)
                continue;
            _touchedChildren.clear();
            TouchTest test(ghost, _touchedChildren);
            world.contactPairTest(ghost, const_cast<btCollisionObject*>(other), test);
            for (int index : _touchedChildren) {
                ColliderProxy* p = ProxyOfObject(*other, index);
                if (p && p != t && p->alive) AddRun(t, p, VelocityBeforeStep(*t), VelocityBeforeStep(*p));
            }
        }
    }

    // In found order within a pair, as a stable sort would leave them, without the stable
    // sort's buffer each step.
    std::sort(_runs.begin(), _runs.end(), [](const Run& x, const Run& y) {
        if (x.a->id != y.a->id) return x.a->id < y.a->id;
        if (x.b->id != y.b->id) return x.b->id < y.b->id;
        return x.order < y.order;
    });
    // Equal pairs are now adjacent, so comparing with the last one is enough. firstRun and
    // runCount refer to sorted positions; _points stays unsorted because each run carries its own
    // start.
    for (uint32_t i = 0; i < _runs.size(); ++i) {
        const Run& r = _runs[i];
        if (!_current.empty() && _current.back().a == r.a && _current.back().b == r.b) {
            ++_current.back().runCount;
            continue;
        }
        _current.push_back({r.a, r.b, r.a->trigger || r.b->trigger, i, 1, r.velocityA, r.velocityB});
    }
}

// Merges two lists sorted by KeyLess in one pass. With (1,2), (1,5) before and (1,2), (3,4) now,
// (1,2) stays, (1,5) exits because it sorts before (3,4), and (3,4) enters. Exits are raised
// first, then enters, then stays.
void ContactTracker::Diff() {
    _events.clear();
    size_t i = 0, j = 0;
    auto deadPair = [](const Pair& p) { return !p.a->alive || !p.b->alive; };
    std::vector<Event> enters, stays;
    while (i < _previous.size() || j < _current.size()) {
        // A pair with an unregistered collider vanishes without an exit; its collider pointer may
        // no longer be valid.
        if (i < _previous.size() && deadPair(_previous[i])) {
            ++i;
            continue;
        }
        const bool hasPrev = i < _previous.size();
        const bool hasCur = j < _current.size();
        if (hasPrev && hasCur && _previous[i].a == _current[j].a && _previous[i].b == _current[j].b) {
            stays.push_back({&_current[j], Kind::Stay});
            ++i;
            ++j;
        } else if (hasPrev && (!hasCur || KeyLess(_previous[i].a, _previous[i].b, _current[j].a, _current[j].b))) {
            _events.push_back({&_previous[i], Kind::Exit});
            ++i;
        } else {
            enters.push_back({&_current[j], Kind::Enter});
            ++j;
        }
    }
    _events.insert(_events.end(), enters.begin(), enters.end());
    _events.insert(_events.end(), stays.begin(), stays.end());
}

void ContactTracker::Dispatch() {
    for (const Event& e : _events) Raise(*e.pair, e.kind);
    _events.clear();
}

// With _previous and _current both emptied, pairs still touching at the next Gather count as
// enters, and no exits are raised.
void ContactTracker::Clear() {
    _current.clear();
    _previous.clear();
    _events.clear();
    _runs.clear();
    _points.clear();
}

void ContactTracker::Raise(const Pair& pair, Kind kind) {
    RaiseSide(*pair.a, *pair.b, pair, kind, true);
    RaiseSide(*pair.b, *pair.a, pair, kind, false);
}

// Raises the event for one side: first on the collider's own object, then on its body's object
// when that is a different one. Both sides must be reporting, so an exit is not delivered either
// once one of them is destroyed or inactive.
void ContactTracker::RaiseSide(ColliderProxy& self, ColliderProxy& other, const Pair& pair, Kind kind, bool selfIsA) {
    if (!Reporting(self) || !Reporting(other)) return;
    const uint8_t hooks = pair.trigger ? ComponentType::kTriggerHooks : ComponentType::kCollisionHooks;
    GameObject& own = self.collider->gameObject();
    const PhysicsBody* body = self.body;
    // Null when the Rigidbody sits on the collider's own object, which would otherwise be called
    // twice.
    GameObject* bodyObject = body && &body->rigidbody->gameObject() != &own ? &body->rigidbody->gameObject() : nullptr;
    // Checked before copying contacts, since resting pairs come through here every step.
    if (!AnyoneHears(own, hooks) && !(bodyObject && AnyoneHears(*bodyObject, hooks))) return;
    const Collision* collision = nullptr;
    if (!pair.trigger) {
        Collision& c = _scratch;
        c.collider = other.collider;
        c.gameObject = &other.collider->gameObject();
        c.rigidbody = other.body ? other.body->rigidbody : nullptr;
        c.rigidbodyObject = c.rigidbody ? &c.rigidbody->gameObject() : nullptr;
        c.thisCollider = self.collider;
        // Other minus own: with a at 2 and b at -1 along X, a hears -3 and b hears 3.
        c.relativeVelocity = selfIsA ? pair.velocityB - pair.velocityA : pair.velocityA - pair.velocityB;
        c.contacts.clear();
        // An exit pair comes from _previous, whose run indices would now pick out other pairs'
        // points.
        if (kind != Kind::Exit)
            for (uint32_t r = pair.firstRun; r < pair.firstRun + pair.runCount; ++r)
                for (uint32_t p = _runs[r].firstPoint; p < _runs[r].firstPoint + _runs[r].pointCount; ++p) {
                    ContactPoint cp = _points[p];
                    // Stored normals point toward `a`; each receiver expects them to point toward
                    // itself.
                    if (!selfIsA) cp.normal = -cp.normal;
                    c.contacts.push_back(cp);
                }
        collision = &c;
    }
    Deliver(own, self, other, collision, kind);
    // Unless a callback took the body away meanwhile.
    if (bodyObject && self.body == body) Deliver(*bodyObject, self, other, collision, kind);
}

void ContactTracker::Deliver(GameObject& receiver, ColliderProxy& self, ColliderProxy& other,
                             const Collision* collision, Kind kind) {
    // Indexed, not iterated: a callback may add components (they wait for the next event).
    const auto& components = receiver.components();
    const size_t count = components.size();
    // A null collision is what marks a trigger event here.
    const uint8_t hooks = collision ? ComponentType::kCollisionHooks : ComponentType::kTriggerHooks;
    for (size_t i = 1; i < count; ++i) {
        // One that declares none of these hooks would only run Component's empty ones.
        if (!Hears(*components[i], hooks)) continue;
        // An earlier callback may have switched off either side, or destroyed this one.
        // The other side being marked for destruction does not take back a contact that
        // happened; its own objects hear no more of it.
        if (!Reporting(self) || !other.alive || receiver.IsMarkedForDestroy() || !receiver.activeInHierarchy())
            return;
        Component* c = components[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (collision) {
            switch (kind) {
                case Kind::Enter: c->OnCollisionEnter(*collision); break;
                case Kind::Stay: c->OnCollisionStay(*collision); break;
                case Kind::Exit: c->OnCollisionExit(*collision); break;
            }
        } else {
            switch (kind) {
                case Kind::Enter: c->OnTriggerEnter(*other.collider); break;
                case Kind::Stay: c->OnTriggerStay(*other.collider); break;
                case Kind::Exit: c->OnTriggerExit(*other.collider); break;
            }
        }
    }
}

}  // namespace engine
