/*
 * Checks overlap and ray queries, layer masks, ignored layer pairs and configured gravity on small
 * scenes. SetUp names the layers first, since On and the masks look layers up by name. Most
 * queries run right after the objects are built, without a step, so new colliders have to be
 * visible to them at once. The tests on ignored layers and gravity do step the world and then look
 * at contacts, positions or speed.
 */
#include <nlohmann/json.hpp>

#include "engine/physics/LayerMask.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace physics_test {
namespace {

class PhysicsQueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        std::string error;
        // A layer's number is its place in this list, so Player is 6, Zombie 7 and Hit 8. Tests
        // below use those numbers directly, so moving a name breaks them.
        ASSERT_TRUE(physics().Configure(nlohmann::json::parse(R"({
            "layers": ["Default", "", "", "Ground", "", "", "Player", "Zombie", "Hit"],
            "ignore": [["Player", "Hit"]]
        })"), error)) << error;
    }
    // The name must be one from SetUp, because NameToLayer gives -1 for others. Returns the object
    // so the call can wrap Make.
    GameObject* On(const char* layer, GameObject* go) {
        go->SetLayer(LayerMask::NameToLayer(layer));
        return go;
    }
    // Keeps the order of the query's result, so comparing names also checks that order.
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (Collider* c : colliders) names.push_back(c->gameObject().name());
        return names;
    }
};

TEST_F(PhysicsQueryTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Zombie"), 7);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(6), "Player");
    // The unknown name adds no bit: 64 + 128 = 192 remains.
    EXPECT_EQ(LayerMask::GetMask({"Player", "Zombie", "Nope"}).value, (1u << 6) | (1u << 7));
    // Configured as Player then Hit and asked the other way round, so the order within a pair must
    // not matter.
    EXPECT_TRUE(physics().GetIgnoreLayerCollision(8, 6));
    EXPECT_FALSE(physics().GetIgnoreLayerCollision(7, 6));
}

TEST_F(PhysicsQueryTest, OverlapSphereFindsTouchingCollidersOfTheMask) {
    // Z1's centre is 1 away and Z2's about 1.41, both inside the radius of 1.5 even before their
    // own size counts. Z3 comes no nearer than 2 - 0.49 = 1.51.
    Sphere(On("Zombie", Make("Z1", {1, 0, 0})), 0.5f);
    Sphere(On("Zombie", Make("Z2", {-1, 0, 1})), 0.5f);
    GameObject* z3 = On("Zombie", Make("Z3", {0, 0, 2.0f}));  // 0.01 short of touching
    Sphere(z3, 0.49f);
    Box(On("Player", Make("P", {0, 0, -1})));
    Sphere(On("Zombie", Make("ZoneZ", {0, 0, -1})), 0.5f, true);
    GameObject* asleep = On("Zombie", Make("Off", {1, 0, 0}));
    Sphere(asleep)->SetEnabled(false);

    const LayerMask zombies = LayerMask::GetMask({"Zombie"});
    EXPECT_EQ(Names(physics().OverlapSphere({0, 0, 0}, 1.5f, zombies)), (std::vector<std::string>{"Z1", "Z2", "ZoneZ"}));
    // The last argument set to false leaves triggers out, which drops ZoneZ.
    EXPECT_EQ(Names(physics().OverlapSphere({0, 0, 0}, 1.5f, zombies, false)), (std::vector<std::string>{"Z1", "Z2"}));
    // Without a mask the player's box joins Z1, Z2 and ZoneZ, making four. Z3 is still too far and
    // Off has its collider disabled.
    EXPECT_EQ(Names(physics().OverlapSphere({0, 0, 0}, 1.5f)).size(), 4u);
    EXPECT_TRUE(physics().OverlapSphere({0, 0, 0}, 1.5f, LayerMask::GetMask({"Ground"})).empty());

    Destroy(FindGameObject("Z1"));  // marked objects are no longer found
    EXPECT_EQ(Names(physics().OverlapSphere({0, 0, 0}, 1.5f, zombies, false)), (std::vector<std::string>{"Z2"}));
}

TEST_F(PhysicsQueryTest, RaycastHitsTheNearestColliderOfTheMask) {
    GameObject* ground = On("Ground", Ground());
    // The top of this box is at 1 + 0.5 = 1.5, so a ray starting at y = 10 meets it after 8.5.
    Box(On("Zombie", Make("Zombie", {0, 1, 0})));
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(&hit.collider->gameObject(), FindGameObject("Zombie"));
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    // The zombie is nearer but outside the mask, so the ray has to pass through it.
    ASSERT_TRUE(physics().Raycast({0, 10, 0}, {0, -1, 0}, hit, 100.0f, LayerMask::GetMask({"Ground"})));
    EXPECT_EQ(&hit.collider->gameObject(), ground);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    // A length of 5 ends the ray at y = 5, well above the box.
    EXPECT_FALSE(physics().Raycast({0, 10, 0}, {0, -1, 0}, hit, 5.0f));

    // A compound body's parts are told apart.
    GameObject* cart = Make("Cart", {20, 1, 0});
    // Only the cart has a body; the two boxes sit on its children. The hit must name the child as
    // collider and the cart as rigidbody.
    Body(cart, true);
    Box(Make("Left", {-1, 0, 0}, cart));
    Box(Make("Right", {1, 0, 0}, cart));
    ASSERT_TRUE(physics().Raycast({21, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Right");
    EXPECT_EQ(&hit.rigidbody->gameObject(), cart);
}

TEST_F(PhysicsQueryTest, IgnoredLayersNeitherTouchNorReport) {
    Ground();
    GameObject* player = On("Player", Make("Player", {0, 0.5f, 0}));
    Body(player, true);
    Box(player, {1, 1, 1});
    Log(player);
    // Sits inside the player's box from the start, so only the ignored pair keeps the trigger
    // silent.
    GameObject* arrow = On("Hit", Make("Arrow", {0, 0.5f, 0}));
    Body(arrow, true);
    Sphere(arrow, 0.3f, true);
    GameObject* bolt = On("Hit", Make("Bolt", {0, 3, 0}));
    Body(bolt);
    Sphere(bolt, 0.2f);
    Steps(60);
    EXPECT_TRUE(log.empty()) << testing::PrintToString(log);
    // Resting on the ground puts the bolt's centre at its radius, 0.2. Stopped by the player,
    // whose top is at 1, it would rest near 1.2.
    EXPECT_NEAR(bolt->transform().position().y, 0.2f, 0.02f) << "fell through the player onto the ground";

    // With the pair allowed again, an overlap that already existed must report an enter on the
    // next step, and only once.
    physics().IgnoreLayerCollision(6, 8, false);
    Steps(1);
    EXPECT_EQ(Count("Player:TriggerEnter:Arrow"), 1);
}

TEST_F(PhysicsQueryTest, GravityFromTheSection) {
    std::string error;
    ASSERT_TRUE(physics().Configure(nlohmann::json::parse(R"({"gravity": [0, -2, 0]})"), error)) << error;
    GameObject* go = Make("Feather", {0, 90, 0});
    Rigidbody* rb = Body(go);
    Sphere(go);
    // Fifty steps make one second at 0.02 seconds a step, so a pull of 2 gives a speed of 2. The
    // start at height 90 leaves nothing to hit.
    Steps(50);
    EXPECT_NEAR(rb->velocity().y, -2.0f, 0.01f);
    EXPECT_EQ(LayerMask::NameToLayer("Zombie"), 7) << "a section without layers keeps them";
}

}  // namespace
}  // namespace physics_test
