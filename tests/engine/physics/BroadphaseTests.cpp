#include <algorithm>

#include "tests/engine/physics/PhysicsTestKit.h"

// Boxes the broadphase keeps still until they move: triggers that ride on bodies, and
// bodies that have given up every collider. Whatever the broadphase skips, the contacts
// must come out as if every box were refreshed each step.

namespace physics_test {
namespace {

TEST_F(PhysicsTest, RidingTriggerReportsWhileItMovesAndAfterItHasStood) {
    for (float x : {3.0f, 6.0f}) Box(Make(x < 4 ? "PostA" : "PostB", {x, 0, 0}), {0.5f, 2, 0.5f});
    GameObject* carrier = Make("Carrier");
    Body(carrier, true);
    GameObject* pickup = Make("Pickup", {0, 0, 0}, carrier);
    Sphere(pickup, 0.5f, true);
    Log(pickup);

    // Past both posts, a quarter metre a step.
    for (int i = 1; i <= 32; ++i) {
        carrier->transform().SetPosition({i * 0.25f, 0, 0});
        Steps(1);
    }
    const std::vector<std::string> passing = {"Pickup:TriggerEnter:PostA", "Pickup:TriggerExit:PostA",
                                              "Pickup:TriggerEnter:PostB", "Pickup:TriggerExit:PostB"};
    std::vector<std::string> seen;
    std::copy_if(log.begin(), log.end(), std::back_inserter(seen),
                 [](const std::string& e) { return e.find("Stay") == std::string::npos; });
    EXPECT_EQ(seen, passing);
    EXPECT_GE(Count("Pickup:TriggerStay:PostA"), 3);

    // Standing long enough to be filed with the still boxes; a body walking in is still met.
    Steps(10);
    log.clear();
    GameObject* walker = Make("Walker", {12, 0, 0});
    Body(walker, true);
    Sphere(walker, 0.5f);
    for (int i = 1; i <= 12 && log.empty(); ++i) {
        walker->transform().SetPosition({12 - i * 0.25f, 0, 0});
        Steps(1);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"Pickup:TriggerEnter:Walker"}));

    // And it leaves the walker behind as soon as it moves off again.
    log.clear();
    carrier->transform().SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Pickup:TriggerExit:Walker"}));
}

TEST_F(PhysicsTest, BodyCarriedWithoutCollidersLandsAndReportsWhereItIsDropped) {
    Ground();
    GameObject* zone = Make("Zone", {10, 0.5f, 0});
    Box(zone, {2, 1, 2}, true);
    Log(zone);
    GameObject* brain = Make("Brain", {0, 0.2f, 0});
    Rigidbody* rb = Body(brain);
    SphereCollider* solid = Sphere(brain, 0.2f);
    SphereCollider* pickup = Sphere(Make("Pickup", {0, 0, 0}, brain), 0.6f, true);
    Log(brain);
    Steps(200);
    ASSERT_TRUE(rb->IsSleeping());

    // Carried as the character carries brains: kinematic, no colliders, riding a parent.
    GameObject* carrier = Make("Carrier", {0, 2, 0});
    rb->SetIsKinematic(true);
    solid->SetEnabled(false);
    pickup->SetEnabled(false);
    brain->transform().SetParent(&carrier->transform(), false);
    brain->transform().SetLocalPosition(glm::vec3(0.0f));
    for (int i = 1; i <= 40; ++i) {
        carrier->transform().SetPosition({i * 0.25f, 2, 0});
        Steps(1);
    }
    EXPECT_EQ(Count("Zone:TriggerEnter:Brain"), 0) << "a carried brain has nothing to touch with";

    log.clear();
    brain->transform().SetParent(nullptr, true);
    solid->SetEnabled(true);
    pickup->SetEnabled(true);
    rb->SetIsKinematic(false);
    Steps(100);
    EXPECT_NEAR(brain->transform().position().x, 10.0f, 0.05f);
    EXPECT_NEAR(brain->transform().position().y, 0.2f, 0.02f) << "it lies on the ground where it fell";
    EXPECT_GE(Count("Brain:CollisionEnter:Ground"), 1);
    EXPECT_EQ(Count("Zone:TriggerEnter:Brain"), 1);
}

}  // namespace
}  // namespace physics_test
