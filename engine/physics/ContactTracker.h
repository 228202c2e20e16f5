#pragma once
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/physics/Collision.h"

namespace engine {

class ColliderProxy;
class Component;
class GameObject;

/// Contacts per pair of colliders from step to step. After each step it reads what
/// touches (solid pairs from Bullet's manifolds, trigger pairs by exact tests), compares
/// with the step before, and only then calls game code: exits, then enters, then stays,
/// each in order of the colliders' instance ids. Pairs whose collider went away are
/// dropped without an exit.
class ContactTracker {
public:
    /// Reads this step's touching pairs. `triggers` are the proxies with a sensor object.
    void Gather(btCollisionWorld& world, const std::vector<ColliderProxy*>& triggers);
    /// Turns the difference to the last step into events. Afterwards nothing refers to
    /// proxies that were dead before this step, so they may be freed.
    void Diff();
    /// Raises the events found by Diff. Callbacks may destroy, disable or spawn freely.
    void Dispatch();
    /// Forgets every pair (world teardown).
    void Clear();

    int pairCount() const { return static_cast<int>(_current.size()); }

private:
    enum class Kind { Enter, Stay, Exit };

    struct Run {  // consecutive points of one manifold that belong to one collider pair
        ColliderProxy* a;
        ColliderProxy* b;
        uint32_t firstPoint;
        uint32_t pointCount;
        uint32_t order;  // found order, which breaks ties between runs of one pair
        glm::vec3 velocityA;
        glm::vec3 velocityB;
    };
    struct Pair {  // a->id < b->id
        ColliderProxy* a;
        ColliderProxy* b;
        bool trigger;
        uint32_t firstRun;
        uint32_t runCount;
        glm::vec3 velocityA;
        glm::vec3 velocityB;
    };
    struct Event {
        const Pair* pair;
        Kind kind;
    };

    void AddRun(ColliderProxy* p0, ColliderProxy* p1, const glm::vec3& v0, const glm::vec3& v1);
    void Raise(const Pair& pair, Kind kind);
    void RaiseSide(ColliderProxy& self, ColliderProxy& other, const Pair& pair, Kind kind, bool selfIsA);
    void Deliver(GameObject& receiver, ColliderProxy& self, ColliderProxy& other, const Collision* collision,
                 Kind kind);

    std::vector<ContactPoint> _points;  // normals point toward the pair's `a`
    std::vector<Run> _runs;
    std::vector<Pair> _current;
    std::vector<Pair> _previous;
    std::vector<Event> _events;
    std::vector<int> _touchedChildren;
    Collision _scratch;
};

}  // namespace engine
