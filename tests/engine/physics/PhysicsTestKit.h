/*
 * Gives the physics tests a fixture that owns a World and a list of strings. Its builders create
 * objects and attach colliders, bodies and loggers, returning raw pointers so that calls can be
 * nested, as in Box(Make("Left", ...)). As Steps runs frames, the ContactLog components append to
 * the fixture's list, which tests then read directly or through Count.
 */
#pragma once
// Small scenes for the physics tests: objects with colliders and bodies built in code,
// a contact log, and a stepper that runs exactly one physics step per frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace physics_test {

using namespace engine;

/// Writes "object:Event:other" for every contact callback its object receives.
class ContactLog : public Component {
public:
    // Borrowed from the fixture. While it is null, callbacks write no entry.
    std::vector<std::string>* log = nullptr;
    // Taken from the latest enter, stay or exit of a solid contact. Trigger events leave it alone,
    // since they carry only the other collider.
    Collision lastCollision;

    void OnTriggerEnter(Collider& o) override { Say("TriggerEnter", o); }
    void OnTriggerStay(Collider& o) override { Say("TriggerStay", o); }
    void OnTriggerExit(Collider& o) override { Say("TriggerExit", o); }
    void OnCollisionEnter(const Collision& c) override { Remember("CollisionEnter", c); }
    void OnCollisionStay(const Collision& c) override { Remember("CollisionStay", c); }
    void OnCollisionExit(const Collision& c) override { Remember("CollisionExit", c); }

private:
    // Keeps the collision even when no log is attached, then writes the entry as a trigger event
    // would.
    void Remember(const char* kind, const Collision& c) {
        lastCollision = c;
        Say(kind, *c.collider);
    }
    void Say(const char* kind, Collider& other) {
        if (log) log->push_back(gameObject().name() + ":" + kind + ":" + other.gameObject().name());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    World world;
    std::vector<std::string> log;

    PhysicsWorld& physics() { return world.physics(); }

    /// One frame of one fixed step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.Frame(Time::fixedDeltaTime());
    }

    // The parent is set before the position, so the position counts from the parent: a child made
    // at {1, 0, 0} under a cart at {20, 1, 0} stands at {21, 1, 0}.
    GameObject* Make(const std::string& name, glm::vec3 position = glm::vec3(0.0f), GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform().SetParent(&parent->transform(), false);
        go->transform().SetLocalPosition(position);
        return go;
    }
    // Only objects given a logger write entries, so a contact between two others leaves no trace
    // in the log.
    ContactLog* Log(GameObject* go) {
        auto* l = go->AddComponent<ContactLog>();
        l->log = &log;
        return l;
    }
    BoxCollider* Box(GameObject* go, glm::vec3 size = glm::vec3(1.0f), bool trigger = false) {
        auto* c = go->AddComponent<BoxCollider>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        return c;
    }
    SphereCollider* Sphere(GameObject* go, float radius = 0.5f, bool trigger = false) {
        auto* c = go->AddComponent<SphereCollider>();
        c->SetRadius(radius);
        c->SetIsTrigger(trigger);
        return c;
    }
    // A collider on an object without a body stays static. By default the body added here is
    // dynamic and falls; pass true for one that physics does not push.
    Rigidbody* Body(GameObject* go, bool kinematic = false) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetIsKinematic(kinematic);
        return rb;
    }
    /// A static slab whose top face is at y = 0.
    GameObject* Ground(const std::string& name = "Ground") {
        // The box is 1 high and centred at -0.5, so its top is at -0.5 + 0.5 = 0. It reaches 20
        // units from the origin along X and Z.
        GameObject* g = Make(name, {0, -0.5f, 0});
        Box(g, {40, 1, 40});
        return g;
    }
    // Counts whole entries, not substrings, so the argument must be the full text, such as
    // "Player:TriggerEnter:Arrow".
    int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
};

}  // namespace physics_test
