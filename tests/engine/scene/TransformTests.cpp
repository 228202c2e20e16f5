/*
 * Checks Transform's world poses against matrices multiplied out here from local position,
 * rotation and scale, over parent chains that mirror, squash and shear, and after moves and
 * reparenting that make cached matrices stale. Alongside the matrices it watches poseVersion,
 * which has to differ once a world matrix has changed. Tests that create objects construct a World
 * first, because GameObject::Create takes no world argument. The final test covers Event, where
 * one subscriber removes another in the middle of a raise.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/runtime/World.h"
#include "engine/scene/Event.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies to each component, so callers pass a wider one where
// rounding builds up over several matrix products.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps))) << a.x << "," << a.y << "," << a.z << " vs " << b.x << ","
                                                         << b.y << "," << b.z;
}

}  // namespace

TEST(Transform, WorldPoseComposesThroughParents) {
    World world;
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&parent->transform(), false);
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalEulerAngles({0, 90, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    // Traced outward: (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then moved by the
    // parent to (12, 0, 0).
    child->transform().SetLocalPosition({0, 0, 1});
    // Turning right by 90 degrees points +Z at +X.
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});

    // The way back: the offset from the parent is (0, 0, 4), undoing the turn gives (-4, 0, 0),
    // and dividing by the scale of 2 gives (-2, 0, 0).
    child->transform().SetPosition({10, 0, 4});
    ExpectNear(child->transform().localPosition(), {-2, 0, 0});
}

// Writing a world position lands exactly there under every kind of parent chain,
// including the sheared ones (a rotated child of a squashed parent) and a parent whose
// scale has a zero that makes the pose impossible to invert.
TEST(Transform, SetPositionLandsWhereAskedUnderAnyParents) {
    struct Case {
        const char* name;
        // Applied after the parent's turn, so {1, 4, 1} over a 35 degree turn gives a shear that
        // no single rotation and scale can express.
        glm::vec3 grandScale;
        glm::vec3 parentEuler;
        glm::vec3 parentScale;
    };
    const Case cases[] = {
        {"uniform", {1, 1, 1}, {0, 90, 0}, {2, 2, 2}},
        {"mirrored", {-1, -1, -1}, {10, 20, 30}, {0.5f, 0.5f, 0.5f}},
        {"squashed, unrotated", {1, 1, 1}, {0, 0, 0}, {1, 3, 0.5f}},
        {"squashed and rotated", {1, 1, 1}, {30, 45, 0}, {1, 3, 0.5f}},
        {"sheared by the grandparent", {1, 4, 1}, {0, 0, 35}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        GameObject* grand = GameObject::Create("Grand");
        GameObject* parent = GameObject::Create("Parent");
        GameObject* child = GameObject::Create("Child");
        parent->transform().SetParent(&grand->transform(), false);
        child->transform().SetParent(&parent->transform(), false);
        grand->transform().SetPosition({1, 2, 3});
        grand->transform().SetLocalScale(c.grandScale);
        parent->transform().SetLocalPosition({-2, 0.5f, 4});
        parent->transform().SetLocalEulerAngles(c.parentEuler);
        parent->transform().SetLocalScale(c.parentScale);
        // The targets are written to the same child in turn, so each write starts from the pose
        // the previous one left, not from a fresh object.
        for (const glm::vec3 target : {glm::vec3(7, -1, 2), glm::vec3(0, 0, 0), glm::vec3(-3.5f, 8, 0.25f)}) {
            child->transform().SetPosition(target);
            ExpectNear(child->transform().position(), target, 1e-3f);
            // The stored local position has to agree with the parent's own inverse, so SetPosition
            // and InverseTransformPoint are held to the same answer.
            ExpectNear(parent->transform().InverseTransformPoint(target), child->transform().localPosition(), 1e-3f);
        }
        // However the pose is composed, it is the product of the local matrices.
        child->transform().SetLocalEulerAngles({0, 30, 10});
        child->transform().SetLocalScale({1, 2, 1});
        // The rightmost factor acts first: scale, then rotation, then translation. Another order
        // would give a different matrix as soon as the scale is uneven or the position is not
        // zero.
        auto localMatrix = [](const Transform& t) {
            return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                   glm::scale(glm::mat4(1.0f), t.localScale());
        };
        const glm::mat4 product =
            localMatrix(grand->transform()) * localMatrix(parent->transform()) * localMatrix(child->transform());
        const glm::mat4& composed = child->transform().localToWorldMatrix();
        // Only the upper three rows are compared; the bottom row of such a product is 0, 0, 0, 1
        // whatever the pose.
        for (int column = 0; column < 4; ++column) ExpectNear(glm::vec3(composed[column]), glm::vec3(product[column]), 1e-3f);
        ExpectNear(child->transform().position(), glm::vec3(product[3]), 1e-3f);
    }
}

TEST(Transform, ReparentingKeepsTheWorldPoseUnlessAsked) {
    World world;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    a->transform().SetPosition({5, 0, 0});
    b->transform().SetPosition({1, 1, 1});
    // Without a second argument the world pose is kept, so the local position becomes (1, 1, 1) -
    // (5, 0, 0) = (-4, 1, 1).
    b->transform().SetParent(&a->transform());
    ExpectNear(b->transform().position(), {1, 1, 1});
    ExpectNear(b->transform().localPosition(), {-4, 1, 1});
    // Here the local values are kept instead, and with no parent left they become the world
    // position.
    b->transform().SetParent(nullptr, false);
    ExpectNear(b->transform().position(), {-4, 1, 1});
    // An unparented object has to return to the scene's root list, so both A and B are counted.
    EXPECT_EQ(world.scenes().activeScene().roots().size(), 2u);
}

TEST(Transform, PoseVersionChangesWhenAnAncestorMoves) {
    World world;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    b->transform().SetParent(&a->transform());
    // Versions are compared only for being different; nothing here relies on them growing or on
    // the size of a step.
    uint64_t before = b->transform().poseVersion();
    (void)b->transform().position();
    a->transform().SetPosition({1, 0, 0});
    EXPECT_NE(b->transform().poseVersion(), before);
    ExpectNear(b->transform().position(), {1, 0, 0});

    // Whoever read a version sees it change with the next move above, however many moves
    // went unread between and whichever node of the chain was read last.
    GameObject* c = GameObject::Create("C");
    c->transform().SetParent(&b->transform(), false);
    // The change comes in turn from two levels above C, one level, two levels again, and C itself.
    Transform* movers[] = {&a->transform(), &b->transform(), &a->transform(), &c->transform()};
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        // Taken anew each round, so every round has to produce a change of its own and cannot pass
        // on an earlier one.
        const uint64_t seen = c->transform().poseVersion();
        Transform* mover = movers[round % 4];
        mover->SetLocalPosition(mover->localPosition() + glm::vec3(0, 1, 0));
        // Odd rounds add a second move with no read in between, the case where the chain is
        // already stale when it is changed again.
        if (round % 2) mover->SetLocalPosition(mover->localPosition() + glm::vec3(1, 0, 0));
        // Rounds 0, 3 and 6 bring B up to date while C below it has not been read, so C must not
        // take its parent's fresh state for its own.
        if (round % 3 == 0) (void)b->transform().position();
        EXPECT_NE(c->transform().poseVersion(), seen);
    }
}

// World poses are cached behind dirty flags and a version that lets others cache the
// matrix in turn. Each case changes a chain after every node was read once; afterwards
// every node's world matrix must equal the product of the local matrices from scratch,
// and every node whose matrix changed must show a new pose version.
TEST(Transform, CachedWorldPosesFollowEveryChange) {
    auto localMatrix = [](const Transform& t) {
        return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
               glm::scale(glm::mat4(1.0f), t.localScale());
    };
    // Uses nothing but local values and parent links, so a stale world matrix cannot leak into the
    // expected result. Each ancestor is multiplied on from the left; for Leaf that gives Root *
    // Mid * Leaf.
    auto fromScratch = [&](const Transform& t) {
        glm::mat4 m = localMatrix(t);
        for (const Transform* p = t.parent(); p; p = p->parent()) m = localMatrix(*p) * m;
        return m;
    };
    // Root -> Mid -> Leaf -> Tip, and a separate Other root to move things under.
    struct Chain {
        Transform *root, *mid, *leaf, *tip, *other;
    };
    struct Case {
        const char* name;
        std::function<void(Chain&)> change;
    };
    const Case cases[] = {
        {"move the root", [](Chain& c) { c.root->SetPosition({4, -2, 7}); }},
        {"turn the middle", [](Chain& c) { c.mid->SetLocalEulerAngles({0, 75, 20}); }},
        {"scale the root", [](Chain& c) { c.root->SetLocalScale({2, 0.5f, 3}); }},
        {"move the leaf itself", [](Chain& c) { c.leaf->SetLocalPosition({0, 9, 0}); }},
        {"move the root twice, reading only the middle between",
         [](Chain& c) {
             // The read that follows refreshes Root and Mid but leaves Leaf and Tip stale, so the
             // second move has to take effect on both sides of that border.
             c.root->SetPosition({1, 1, 1});
             (void)c.mid->localToWorldMatrix();
             c.root->SetPosition({-3, 0, 2});
         }},
        {"move the root, read the tip, move the root again",
         [](Chain& c) {
             // Reading the tip needs every matrix above it, so the second move meets a chain that
             // is fresh from end to end.
             c.root->SetPosition({1, 1, 1});
             (void)c.tip->position();
             c.root->SetPosition({2, -1, 0});
         }},
        {"move the root twice reading nothing, then the leaf after reading the middle",
         [](Chain& c) {
             // Mid is asked only for its version, not its matrix. That must not make a stale
             // matrix pass for a current one, neither in Mid nor in the nodes below, which change
             // again afterwards.
             c.root->SetPosition({1, 1, 1});
             c.root->SetLocalEulerAngles({0, 0, 40});
             (void)c.mid->poseVersion();
             c.leaf->SetLocalPosition({1, 0, 0});
             c.root->SetPosition({0, 3, 0});
         }},
        {"move the root, then the middle, reading nothing",
         [](Chain& c) {
             // Mid changes while it is already stale from the root's turn; neither change may hide
             // the other.
             c.root->SetLocalEulerAngles({10, 0, 0});
             c.mid->SetLocalPosition({0, 0, 5});
         }},
        {"reparent the middle keeping its world pose", [](Chain& c) { c.mid->SetParent(c.other, true); }},
        {"reparent the middle keeping its local pose", [](Chain& c) { c.mid->SetParent(c.other, false); }},
        {"unparent the leaf keeping its local pose", [](Chain& c) { c.leaf->SetParent(nullptr, false); }},
        {"move the new parent after reparenting",
         [](Chain& c) {
             // The tip is read after the move to Other, so the chain is fresh under its new
             // parent. Turning Other must then reach nodes that have only just become its
             // descendants.
             c.mid->SetParent(c.other, false);
             (void)c.tip->position();
             c.other->SetLocalEulerAngles({0, 0, 90});
         }},
        {"a world write under a squashed, turned parent",
         [](Chain& c) {
             // The root's uneven scale acts after the middle's turn, so the leaf's parent space is
             // sheared and the world write has to go through the inverse of that whole space.
             c.root->SetLocalScale({1, 4, 1});
             c.mid->SetLocalEulerAngles({0, 0, 35});
             c.leaf->SetPosition({2, 2, 2});
         }},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        World world;
        Chain c{};
        // Pointers to the struct's fields let one loop fill them. The same index later picks the
        // name, the old matrix and the old version of a node, so the two arrays must keep the same
        // order.
        Transform** nodes[] = {&c.root, &c.mid, &c.leaf, &c.tip, &c.other};
        const char* names[] = {"Root", "Mid", "Leaf", "Tip", "Other"};
        for (int i = 0; i < 5; ++i) *nodes[i] = &GameObject::Create(names[i])->transform();
        c.mid->SetParent(c.root, false);
        c.leaf->SetParent(c.mid, false);
        c.tip->SetParent(c.leaf, false);
        c.root->SetPosition({1, 0, 0});
        c.root->SetLocalEulerAngles({0, 30, 0});
        c.mid->SetLocalPosition({0, 2, 0});
        c.mid->SetLocalScale(glm::vec3(1.5f));
        c.leaf->SetLocalPosition({0.5f, 0, 1});
        c.leaf->SetLocalEulerAngles({20, 0, 0});
        c.tip->SetLocalPosition({0, 0, 2});
        c.other->SetPosition({-5, 3, 0});
        c.other->SetLocalScale({2, 2, 2});

        std::vector<glm::mat4> before;
        std::vector<uint64_t> versions;
        // These reads also bring every cache up to date, so anything stale afterwards was caused
        // by the change under test.
        for (Transform** n : nodes) {
            before.push_back((*n)->localToWorldMatrix());
            versions.push_back((*n)->poseVersion());
        }
        tc.change(c);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(names[i]);
            const Transform& t = **nodes[i];
            const glm::mat4 expected = fromScratch(t);
            const glm::mat4& cached = t.localToWorldMatrix();
            for (int column = 0; column < 4; ++column) ExpectNear(glm::vec3(cached[column]), glm::vec3(expected[column]), 1e-3f);
            ExpectNear(t.position(), glm::vec3(expected[3]), 1e-3f);
            // A new version is required only where the expected matrix really differs. Moving the
            // leaf demands one from Leaf and Tip but not from Root, Mid or Other, and a new
            // version without a changed matrix is tolerated.
            bool moved = false;
            for (int column = 0; column < 4; ++column)
                moved |= !glm::all(glm::epsilonEqual(expected[column], before[i][column], 1e-5f));
            if (moved) {
                EXPECT_NE(t.poseVersion(), versions[i]) << "its matrix changed under an old version";
            }
        }
    }
}

// The world matrix is composed without the two 4x4 products of translation, rotation and
// scale; what is drawn must not change by a bit.
TEST(Transform, ComposedMatrixIsExactlyTheProductOfItsParts) {
    // The values include large and small offsets, a pitch just short of 90 degrees, a mirrored
    // axis and a zero scale; all 36 combinations are tried.
    const glm::vec3 positions[] = {{0, 0, 0}, {1.25f, -3.5f, 1e4f}, {-0.1f, 0.2f, 0.3f}};
    const glm::vec3 eulers[] = {{0, 0, 0}, {10, 20, 30}, {89.9f, 270, 5}, {-45, 0, 180}};
    const glm::vec3 scales[] = {{1, 1, 1}, {0.72f, 0.5f, 0.5f}, {-1, 2, 0}};
    for (const glm::vec3& p : positions)
        for (const glm::vec3& e : eulers)
            for (const glm::vec3& s : scales) {
                // Both sides use this same quaternion, so an error in EulerToQuat cannot show up
                // here; the round trip test below covers the angles.
                const glm::quat q = Transform::EulerToQuat(e);
                const glm::mat4 product =
                    glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(q) * glm::scale(glm::mat4(1.0f), s);
                // There is no tolerance, so Compose has to round as the full products do; even an
                // equivalent reordering of the arithmetic could fail this.
                EXPECT_EQ(Transform::Compose(p, q, s), product) << e.x << "," << e.y << "," << e.z;
            }
}

// Angles such as 270 and 350 must come back as they are, not as -90 and -10. The pitches stay
// below 90 degrees, where the other two angles would no longer be unique.
TEST(Transform, EulerAnglesRoundTrip) {
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 350), glm::vec3(80, 120, 5)})
        ExpectNear(Transform::QuatToEuler(Transform::EulerToQuat(e)), e, 1e-2f);
}

TEST(Transform, SiblingOrderAndPathFind) {
    World world;
    GameObject* root = GameObject::Create("Root");
    // Children are appended in the order they are parented, so C starts last and its move to index
    // 0 is a real change.
    for (const char* name : {"A", "B", "C"}) GameObject::Create(name)->transform().SetParent(&root->transform());
    Transform* c = root->transform().Find("C");
    ASSERT_NE(c, nullptr);
    c->SetAsFirstSibling();
    EXPECT_EQ(root->transform().GetChild(0)->gameObject().name(), "C");
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    GameObject::Create("Leaf")->transform().SetParent(c);
    // Each slash goes down one level of children, and a name missing at any level makes the whole
    // search return null.
    EXPECT_NE(root->transform().Find("C/Leaf"), nullptr);
    EXPECT_EQ(root->transform().Find("C/Nope"), nullptr);
}

TEST(Event, RaisesInOrderAndSurvivesUnsubscribingDuringARaise) {
    Event event;
    std::vector<int> calls;
    event.Raise();  // no subscribers: nothing happens
    // Declared before the first subscriber because that lambda captures it by reference; the real
    // token is stored only after the second Subscribe.
    Event::Token second = 0;
    event.Subscribe([&] {
        calls.push_back(1);
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&] { calls.push_back(2); });
    // Only the address of key matters: it identifies the subscription for Unsubscribe, and the
    // value is never read.
    int key = 0;
    event.Subscribe(&key, [&] { calls.push_back(3); });
    // Subscriber 1 removes subscriber 2 before its turn, so 2 is skipped, and the removal must not
    // make the raise jump over 3.
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    event.Unsubscribe(&key);
    calls.clear();
    // Subscriber 1 now unsubscribes a token that is already gone, which must have no effect.
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1}));
}
