/*
 * Builds small scenes and steps them to check that rigid bodies, colliders and transforms stay in
 * agreement: forces change velocity, transform edits reach the physics shapes, and simulated
 * motion comes back to the transforms. Each test creates its objects through the fixture's
 * helpers, changes something, then calls Steps, because overlap queries and contact events show an
 * edit to a transform only after a step. One step lasts 0.02 s, which the expected speeds and
 * distances rely on.
 */
#include <algorithm>

#include "tests/engine/physics/PhysicsTestKit.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, ImpulseThrowsABodyUpAndGravityBringsItBackToTheGround) {
    Ground();
    GameObject* brain = Make("Brain", {0, 0.5f, 0});
    Rigidbody* rb = Body(brain);
    Box(brain);
    Steps(5);
    // The peak below is measured from this resting height, so the box must have settled first.
    ASSERT_NEAR(brain->transform().position().y, 0.5f, 0.02f);

    rb->AddForce({0, 7, 0}, ForceMode::Impulse);  // mass 1: 7 m/s up
    // An impulse acts on the velocity at once, with no step in between: 7 / 1 = 7 m/s.
    EXPECT_NEAR(rb->velocity().y, 7.0f, 1e-4f);
    float peak = 0;
    // The flight lasts 2 * 7 / 9.81 = 1.43 s, about 71 steps; the rest of the 3 s lets the box
    // come to rest.
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        peak = std::max(peak, brain->transform().position().y);
    }
    // The rise is v² / 2g = 49 / 19.62, about 2.5 m, so the top is near y = 3.
    EXPECT_NEAR(peak, 0.5f + 7.0f * 7.0f / (2 * 9.81f), 0.1f);
    EXPECT_NEAR(brain->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.05f);
}

TEST_F(PhysicsTest, ForceModesScaleWithMassAsNamed) {
    struct Case {
        ForceMode mode;
        // In table order this gives 0.1, 0.2, 5 and 10 m/s: only the first two depend on the step
        // length, and only Force and Impulse divide by mass.
        float expectedSpeed;  // after one 0.02 s step, push of 10 on a 2 kg body
    } const cases[] = {
        {ForceMode::Force, 10.0f / 2.0f * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    float z = 0;
    for (const Case& c : cases) {
        // Each case gets its own lane 5 m further along z, so no two pushed spheres can meet.
        GameObject* go = Make("Pushed", {0, 50, z += 5});
        Rigidbody* rb = Body(go);
        rb->SetMass(2.0f);
        rb->SetUseGravity(false);
        Sphere(go);
        Steps(1);
        rb->AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
        Destroy(go);
    }
}

TEST_F(PhysicsTest, TeleportedBodyKeepsItsVelocity) {
    GameObject* go = Make("Runner", {0, 5, 0});
    Rigidbody* rb = Body(go);
    rb->SetUseGravity(false);
    Sphere(go);
    rb->SetVelocity({5, 0, 0});
    Steps(1);
    go->transform().SetPosition({100, 5, 0});
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 5.0f, 1e-4f);
    // The kept velocity carries the body on from its new place: 100 + 0.1, not back toward the old
    // one.
    EXPECT_NEAR(go->transform().position().x, 100.0f + 5.0f * 0.02f, 1e-3f);

    rb->SetPosition({-3, 5, 0});  // the body's own setter moves the transform at once
    EXPECT_EQ(go->transform().position(), glm::vec3(-3, 5, 0));
    EXPECT_EQ(rb->position(), glm::vec3(-3, 5, 0));
    Steps(1);
    EXPECT_NEAR(go->transform().position().x, -3.0f + 0.1f, 1e-3f);
}

TEST_F(PhysicsTest, KinematicMovePositionPushesDynamicBodiesAndWritesBack) {
    Ground();
    GameObject* pusher = Make("Pusher", {-2, 0.5f, 0});
    Rigidbody* kin = Body(pusher, true);
    Box(pusher);
    GameObject* crate = Make("Crate", {0, 0.5f, 0});
    Body(crate);
    Box(crate);
    Steps(2);
    // Targets are absolute, 0.05 m apart, and end at x = 1.
    for (int i = 1; i <= 60; ++i) {
        kin->MovePosition({-2.0f + 0.05f * i, 0.5f, 0});
        Steps(1);
        EXPECT_NEAR(pusher->transform().position().x, -2.0f + 0.05f * i, 1e-4f);
    }
    // An untouched crate would still be at x = 0.
    EXPECT_GT(crate->transform().position().x, 0.9f) << "pushed ahead of the pusher";
    // The test never sets this velocity; it follows from the distance moved per step, 0.05 / 0.02
    // = 2.5 m/s.
    EXPECT_NEAR(kin->velocity().x, 0.05f / 0.02f, 0.01f);
}

TEST_F(PhysicsTest, ChildColliderFollowsItsAncestorsMove) {
    GameObject* door = Make("Door");
    GameObject* panel = Make("Panel", {0, 1, 0}, door);
    Box(panel);
    Steps(1);
    ASSERT_EQ(physics().OverlapSphere({0, 1, 0}, 0.1f).size(), 1u);
    door->transform().SetPosition({10, 0, 0});
    Steps(1);
    // Checking the old place as well as the new one shows that the shape moved and left nothing
    // behind.
    EXPECT_TRUE(physics().OverlapSphere({0, 1, 0}, 0.1f).empty());
    EXPECT_EQ(physics().OverlapSphere({10, 1, 0}, 0.1f).size(), 1u);

    // A solid child of a body moves with the body's parent too.
    GameObject* rig = Make("Rig", {0, 20, 0});
    GameObject* cart = Make("Cart", {0, 0, 0}, rig);
    Body(cart, true);
    GameObject* wheel = Make("Wheel", {1, 0, 0}, cart);
    Sphere(wheel, 0.3f);
    Steps(1);
    rig->transform().SetPosition({0, 25, 0});
    Steps(1);
    // The wheel's offset of 1 in x is kept while the rig lifts it from y = 20 to 25.
    EXPECT_EQ(physics().OverlapSphere({1, 25, 0}, 0.05f).size(), 1u);
    EXPECT_TRUE(physics().OverlapSphere({1, 20, 0}, 0.05f).empty());
}

TEST_F(PhysicsTest, ZeroScaleTouchesNothingUntilScaledBack) {
    GameObject* floor = Make("Floor", {0, -0.5f, 0});
    Box(floor, {4, 1, 4});
    GameObject* ball = Make("Ball", {0, 0.5f, 0});
    Body(ball);
    Sphere(ball);
    Log(ball);
    Steps(10);
    ASSERT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
    ASSERT_EQ(Count("Ball:CollisionEnter:Floor"), 1);

    floor->transform().SetLocalScale({0, 1, 1});
    Steps(1);
    EXPECT_TRUE(physics().OverlapSphere({0, -0.5f, 0}, 0.2f).empty());
    // A shape scaled to nothing ends its contact with an exit, unlike a disabled collider, which
    // raises none.
    EXPECT_EQ(Count("Ball:CollisionExit:Floor"), 1);
    Steps(20);
    EXPECT_LT(ball->transform().position().y, 0.0f) << "the ball fell through";

    floor->transform().SetLocalScale({1, 1, 1});
    Steps(1);
    // Probing at x = 1.5 is inside the floor's half width of 2 but clear of the ball, which fell
    // at x = 0 and would add a second hit.
    EXPECT_EQ(physics().OverlapSphere({1.5f, -0.5f, 0}, 0.2f).size(), 1u);
}

TEST_F(PhysicsTest, ShapesFollowWorldScale) {
    GameObject* parent = Make("Parent", {0, 60, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* ball = Make("Ball", {0, 0, 0}, parent);
    SphereCollider* sphere = Sphere(ball, 0.5f);
    Steps(1);
    EXPECT_NEAR(sphere->bounds().extents.x, 1.0f, 1e-3f);
    // A point 0.9 from the centre tells the sizes apart: inside the doubled radius of 1.0, outside
    // the plain 0.5.
    EXPECT_EQ(physics().OverlapSphere({0.9f, 60, 0}, 0.01f).size(), 1u);
    parent->transform().SetLocalScale({1, 1, 1});
    Steps(1);
    EXPECT_NEAR(sphere->bounds().extents.x, 0.5f, 1e-3f);
    EXPECT_TRUE(physics().OverlapSphere({0.9f, 60, 0}, 0.01f).empty());
}

// A body's own collider and one on a child of it, each changed in the ways the sync
// must notice: the body rescaled from above, the child moved and rescaled on its own,
// the child's collider taken away and given back.
TEST_F(PhysicsTest, BodyShapesFollowRescalesAndChildMoves) {
    GameObject* stand = Make("Stand", {0, 80, 0});
    GameObject* cart = Make("Cart", {0, 0, 0}, stand);
    Body(cart, true);
    Sphere(cart, 0.5f);
    Steps(1);
    ASSERT_EQ(physics().OverlapSphere({0.9f, 80, 0}, 0.01f).size(), 0u);
    stand->transform().SetLocalScale({2, 2, 2});
    Steps(1);
    EXPECT_EQ(physics().OverlapSphere({0.9f, 80, 0}, 0.01f).size(), 1u) << "the body's own shape grew";
    stand->transform().SetLocalScale({1, 1, 1});
    Steps(1);
    EXPECT_TRUE(physics().OverlapSphere({0.9f, 80, 0}, 0.01f).empty()) << "and shrank back";

    GameObject* lamp = Make("Lamp", {3, 0, 0}, cart);
    SphereCollider* bulb = Sphere(lamp, 0.2f);
    Steps(1);
    ASSERT_EQ(physics().OverlapSphere({3, 80, 0}, 0.05f).size(), 1u);
    lamp->transform().SetLocalPosition({-3, 0, 0});
    Steps(1);
    EXPECT_TRUE(physics().OverlapSphere({3, 80, 0}, 0.05f).empty());
    EXPECT_EQ(physics().OverlapSphere({-3, 80, 0}, 0.05f).size(), 1u) << "the child moved within the body";
    lamp->transform().SetLocalScale({3, 3, 3});
    Steps(1);
    // The radius is now 0.2 * 3 = 0.6, reaching x = -3.6; unscaled it would stop at -3.2 and miss
    // this probe.
    EXPECT_EQ(physics().OverlapSphere({-3.5f, 80, 0}, 0.05f).size(), 1u) << "the child's shape grew";
    bulb->SetEnabled(false);
    Steps(1);
    EXPECT_TRUE(physics().OverlapSphere({-3, 80, 0}, 0.05f).empty());
    bulb->SetEnabled(true);
    // Moved in the same step as it is enabled, so the shape must return at the new offset, not the
    // one it had when taken away.
    lamp->transform().SetLocalPosition({0, 0, 3});
    Steps(1);
    EXPECT_EQ(physics().OverlapSphere({0, 80, 3}, 0.05f).size(), 1u) << "given back where it now is";
    EXPECT_EQ(physics().OverlapSphere({0, 80, 0}, 0.05f).size(), 1u) << "the body's own shape stayed";
}

TEST_F(PhysicsTest, BodyRestingOnAMovedObjectDoesNotStayAsleep) {
    GameObject* shelf = Make("Shelf", {0, -0.5f, 0});
    Box(shelf, {2, 1, 2});
    GameObject* ball = Make("Ball", {0, 0.5f, 0});
    Rigidbody* rb = Body(ball);
    Sphere(ball);
    Steps(200);
    ASSERT_TRUE(rb->IsSleeping());
    ASSERT_NEAR(ball->transform().position().y, 0.5f, 0.02f);

    shelf->transform().SetPosition({0, -2.5f, 0});
    Steps(1);
    // A sleeping body is not simulated, so unless it wakes it would hang in the air where the
    // shelf was.
    EXPECT_FALSE(rb->IsSleeping());
    Steps(60);
    // The shelf's top went from 0 to -2, and the ball's radius of 0.5 puts its centre at -1.5.
    EXPECT_NEAR(ball->transform().position().y, -1.5f, 0.05f) << "fell onto the lowered shelf";
}

TEST_F(PhysicsTest, FrozenRotationKeepsABodyUpright) {
    Ground();
    GameObject* post = Make("Post", {0, 3.0f, 0});
    post->transform().SetEulerAngles({0, 0, 20});
    Rigidbody* rb = Body(post);
    rb->SetFreezeRotation(true);
    Box(post, {0.5f, 2, 0.5f});
    Steps(100);
    // Landing on a tilted edge would normally topple the post; the angle must survive the impact.
    EXPECT_NEAR(post->transform().eulerAngles().z, 20.0f, 0.01f);
    // Tilted by 20 degrees, the post rests with its centre near cos 20° + 0.25 * sin 20° = 1.03.
    EXPECT_LT(post->transform().position().y, 1.5f) << "it still fell";
}

TEST_F(PhysicsTest, ToggledKinematicBodyStopsAndRestartsFalling) {
    GameObject* go = Make("Brain", {0, 70, 0});
    Rigidbody* rb = Body(go);
    Box(go);
    Steps(10);
    const float y = go->transform().position().y;
    ASSERT_LT(y, 70.0f);
    rb->SetIsKinematic(true);
    Steps(10);
    // Compared exactly, since neither gravity nor leftover falling speed may move a kinematic
    // body.
    EXPECT_EQ(go->transform().position().y, y);
    rb->SetIsKinematic(false);
    Steps(10);
    EXPECT_LT(go->transform().position().y, y);
}

}  // namespace
}  // namespace physics_test
