#include <algorithm>

#include "tests/engine/physics/PhysicsTestKit.h"

namespace physics_test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(PhysicsTest, TriggerReportsEnterStayExitAcrossSteps) {
    GameObject* zone = Make("Zone");
    Box(zone, {2, 2, 2}, true);
    Log(zone);
    GameObject* mover = Make("Mover", {5, 0, 0});
    Body(mover, true);
    Sphere(mover, 0.5f);
    Log(mover);

    Steps(1);
    EXPECT_TRUE(log.empty());
    mover->transform().SetPosition({0.5f, 0, 0});
    Steps(2);
    mover->transform().SetPosition({5, 0, 0});
    Steps(2);
    EXPECT_EQ(log, (Strings{"Zone:TriggerEnter:Mover", "Mover:TriggerEnter:Zone", "Zone:TriggerStay:Mover",
                            "Mover:TriggerStay:Zone", "Zone:TriggerExit:Mover", "Mover:TriggerExit:Zone"}));
}

// Who reports what with whom: triggers need a body on one side (kinematic counts), solid
// contacts need a body that is not kinematic.
TEST_F(PhysicsTest, ContactsNeedTheRightKindOfBody) {
    enum Side { Static, Kinematic, Dynamic, StaticTrigger };
    struct Case {
        Side a, b;
        const char* expected;  // the first entry for A, or "" for silence
    };
    const Case cases[] = {
        {StaticTrigger, Static, ""},
        {StaticTrigger, Kinematic, "A:TriggerEnter:B"},
        {StaticTrigger, Dynamic, "A:TriggerEnter:B"},
        {Static, Kinematic, ""},
        {Kinematic, Kinematic, ""},
        {Static, Dynamic, "A:CollisionEnter:B"},
        {Kinematic, Dynamic, "A:CollisionEnter:B"},
        {Dynamic, Dynamic, "A:CollisionEnter:B"},
    };
    float x = 0;
    for (const Case& c : cases) {
        log.clear();
        auto make = [&](const char* name, Side side, glm::vec3 at) {
            GameObject* go = Make(name, at);
            if (side == Kinematic || side == Dynamic) {
                Rigidbody* rb = Body(go, side == Kinematic);
                rb->SetUseGravity(false);
            }
            Box(go, glm::vec3(1.0f), side == StaticTrigger);
            Log(go);
            return go;
        };
        GameObject* a = make("A", c.a, {x, 10, 0});
        GameObject* b = make("B", c.b, {x + 0.9f, 10, 0});  // overlapping by 0.1
        Steps(1);
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        if (*c.expected) EXPECT_EQ(Count(c.expected), 1) << testing::PrintToString(log);
        else EXPECT_TRUE(log.empty()) << testing::PrintToString(log);
        Destroy(a);
        Destroy(b);
        x += 10;
    }
}

TEST_F(PhysicsTest, BallLandingOnGroundReportsOneEnterThenStaysWithContacts) {
    Ground();
    Log(GameObject::Create("unused"));  // a log on an unrelated object hears nothing
    GameObject* ball = Make("Ball", {0, 1, 0});
    Body(ball);
    Sphere(ball, 0.5f);
    ContactLog* ballLog = Log(ball);
    ContactLog* groundLog = Log(FindGameObject("Ground"));

    for (int i = 0; i < 30 && Count("Ball:CollisionEnter:Ground") == 0; ++i) Steps(1);
    ASSERT_EQ(Count("Ball:CollisionEnter:Ground"), 1);
    const Collision& hit = ballLog->lastCollision;
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);  // from the ground toward the ball
    EXPECT_LE(hit.contacts[0].separation, 0.0f);
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.05f);
    EXPECT_GT(hit.relativeVelocity.y, 2.0f);  // the ground came up at the falling ball
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(groundLog->lastCollision.contacts[0].normal.y < 0.0f, true);
    EXPECT_EQ(groundLog->lastCollision.rigidbodyObject, ball);

    // Resting contact must not flicker into exits and new enters.
    log.clear();
    Steps(200);
    EXPECT_EQ(Count("Ball:CollisionEnter:Ground"), 0);
    EXPECT_EQ(Count("Ball:CollisionExit:Ground"), 0);
    EXPECT_EQ(Count("Ball:CollisionStay:Ground"), 200);
}

TEST_F(PhysicsTest, ColliderThatStopsReportingRaisesNoExit) {
    enum Action { DisableCollider, DeactivateObject, DestroyObject };
    for (Action action : {DisableCollider, DeactivateObject, DestroyObject}) {
        SCOPED_TRACE(testing::Message() << "action " << action);
        log.clear();
        GameObject* zone = Make("Zone", {0, 20, 0});
        Box(zone, {2, 2, 2}, true);
        Log(zone);
        GameObject* visitor = Make("Visitor", {0, 20, 0});
        Body(visitor, true);
        SphereCollider* shape = Sphere(visitor);
        Log(visitor);
        Steps(2);
        ASSERT_EQ(Count("Zone:TriggerStay:Visitor"), 1);

        log.clear();
        if (action == DisableCollider) shape->SetEnabled(false);
        if (action == DeactivateObject) visitor->SetActive(false);
        if (action == DestroyObject) Destroy(visitor);
        Steps(3);
        EXPECT_TRUE(log.empty()) << testing::PrintToString(log);

        if (action == DisableCollider) {  // coming back is a new contact
            shape->SetEnabled(true);
            Steps(1);
            EXPECT_EQ(log, (Strings{"Zone:TriggerEnter:Visitor", "Visitor:TriggerEnter:Zone"}));
        }
        Destroy(zone);
        if (action != DestroyObject) Destroy(visitor);
        Steps(1);
    }
}

TEST_F(PhysicsTest, TriggerUnderABodyNeverBlocksAndReportsToTheBody) {
    Ground();
    GameObject* character = Make("Character", {0, 1, 0});
    Body(character, true);
    auto* capsule = character->AddComponent<CapsuleCollider>();
    capsule->SetHeight(2.0f);
    Log(character);
    GameObject* range = Make("Range", {0, 0, 0}, character);
    Sphere(range, 3.0f, true);
    Log(range);

    // Dropped beside the capsule but well inside the range sphere.
    GameObject* ball = Make("Ball", {2.0f, 6.0f, 0});
    Body(ball);
    Sphere(ball, 0.25f);
    Steps(150);

    EXPECT_NEAR(ball->transform().position().y, 0.25f, 0.02f) << "the ball lies on the ground";
    EXPECT_EQ(Count("Range:TriggerEnter:Ball"), 1);
    EXPECT_EQ(Count("Character:TriggerEnter:Ball"), 1) << "the body's object hears its trigger";
    EXPECT_EQ(Count("Character:CollisionEnter:Ball"), 0);
    // The range is the character's own: it never reports the character's capsule.
    for (const std::string& entry : log) EXPECT_EQ(entry.find("Range:TriggerEnter:Character"), std::string::npos);
}

TEST_F(PhysicsTest, CompoundBodyReportsEachColliderApart) {
    GameObject* cart = Make("Cart", {0, 30, 0});
    Rigidbody* rb = Body(cart, true);
    GameObject* left = Make("Left", {-2, 0, 0}, cart);
    Box(left);
    Log(left);
    GameObject* right = Make("Right", {2, 0, 0}, cart);
    Box(right);
    Log(right);
    Log(cart);
    GameObject* zone = Make("Zone", {2.5f, 30, 0});
    Box(zone, {1, 1, 1}, true);
    Steps(1);
    EXPECT_EQ(log, (Strings{"Right:TriggerEnter:Zone", "Cart:TriggerEnter:Zone"}));

    // Moving the body carries both parts: now only the left one is in the zone.
    log.clear();
    rb->MovePosition({4.5f, 30, 0});
    Steps(1);
    EXPECT_EQ(log, (Strings{"Right:TriggerExit:Zone", "Cart:TriggerExit:Zone", "Left:TriggerEnter:Zone",
                            "Cart:TriggerEnter:Zone"}));

    // Taking a part away rebuilds the body: the part left over still reports as itself.
    log.clear();
    left->GetComponent<BoxCollider>()->SetEnabled(false);
    rb->MovePosition({0, 30, 0});
    Steps(1);
    EXPECT_EQ(log, (Strings{"Right:TriggerEnter:Zone", "Cart:TriggerEnter:Zone"}));
}

/// Declares the trigger hooks one class up from the one on the object.
class EnterCounter : public Component {
public:
    int enters = 0, exits = 0;
    void OnTriggerEnter(Collider& /*other*/) override { ++enters; }
    void OnTriggerExit(Collider& /*other*/) override { ++exits; }
};
class RangeWatcher final : public EnterCounter {};

/// Hears collision stays alone, through an override nobody outside can name.
class StayCounter : public Component {
public:
    int stays = 0;

private:
    void OnCollisionStay(const Collision& /*collision*/) override { ++stays; }
};

// Objects where no component declares a contact hook are passed over; whoever declares
// one, in a base class or out of reach, still hears every event.
TEST_F(PhysicsTest, CallbacksReachWhoeverDeclaresThemHoweverDeclared) {
    Box(Make("Ledge", {0, 9.5f, 0}), {2, 1, 2});
    // Its range reaches the ball on the ledge and nothing else.
    GameObject* character = Make("Character", {0, 12.3f, 0});
    Body(character, true);
    auto* watcher = character->AddComponent<RangeWatcher>();
    Sphere(Make("Range", {0, 0, 0}, character), 2.0f, true);  // no listener on the range itself
    GameObject* ball = Make("Ball", {0, 10.25f, 0});
    Body(ball);
    Sphere(ball, 0.25f);
    auto* counter = ball->AddComponent<StayCounter>();
    Steps(10);
    EXPECT_EQ(watcher->enters, 1);
    EXPECT_GE(counter->stays, 8);

    ball->transform().SetPosition({10, 10.25f, 0});
    Steps(2);
    EXPECT_EQ(watcher->exits, 1);
}

/// Destroys the other side's object on its first contact.
class Eater : public Component {
public:
    int eaten = 0;
    void OnTriggerEnter(Collider& other) override {
        ++eaten;
        Destroy(&other.gameObject());
    }
};

TEST_F(PhysicsTest, CallbackThatDestroysTheOtherSideLeavesTheRestIntact) {
    GameObject* mouth = Make("Mouth", {0, 40, 0});
    Box(mouth, {4, 2, 2}, true);
    auto* eater = mouth->AddComponent<Eater>();
    Log(mouth);
    std::vector<Ref<GameObject>> food;
    for (int i = 0; i < 3; ++i) {
        GameObject* crumb = Make("Crumb" + std::to_string(i), {-1.0f + i, 40, 0});
        Body(crumb, true);
        Sphere(crumb, 0.3f);
        Log(crumb);
        food.emplace_back(crumb);
    }
    Steps(1);
    EXPECT_EQ(eater->eaten, 3);
    EXPECT_EQ(Count("Mouth:TriggerEnter:Crumb0") + Count("Mouth:TriggerEnter:Crumb1") + Count("Mouth:TriggerEnter:Crumb2"), 3);
    // Each crumb was marked before its own side of the pair came up.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Count("Crumb" + std::to_string(i) + ":TriggerEnter:Mouth"), 0);
    for (auto& f : food) EXPECT_FALSE(f) << "destroyed at the end of the frame";
    log.clear();
    Steps(2);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace physics_test
