#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/runtime/World.h"
#include "engine/scene/Event.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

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
    child->transform().SetLocalPosition({0, 0, 1});
    // Turning right by 90 degrees points +Z at +X.
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    ExpectNear(child->transform().lossyScale(), {2, 2, 2});

    child->transform().SetPosition({10, 0, 4});
    ExpectNear(child->transform().localPosition(), {-2, 0, 0});
}

// Writing a world position lands exactly there under every kind of parent chain,
// including the sheared ones (a rotated child of a squashed parent) and a parent whose
// scale has a zero that makes the pose impossible to invert.
TEST(Transform, SetPositionLandsWhereAskedUnderAnyParents) {
    struct Case {
        const char* name;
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
        for (const glm::vec3 target : {glm::vec3(7, -1, 2), glm::vec3(0, 0, 0), glm::vec3(-3.5f, 8, 0.25f)}) {
            child->transform().SetPosition(target);
            ExpectNear(child->transform().position(), target, 1e-3f);
            ExpectNear(parent->transform().InverseTransformPoint(target), child->transform().localPosition(), 1e-3f);
        }
        // However the pose is composed, it is the product of the local matrices.
        child->transform().SetLocalEulerAngles({0, 30, 10});
        child->transform().SetLocalScale({1, 2, 1});
        auto localMatrix = [](const Transform& t) {
            return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                   glm::scale(glm::mat4(1.0f), t.localScale());
        };
        const glm::mat4 product =
            localMatrix(grand->transform()) * localMatrix(parent->transform()) * localMatrix(child->transform());
        const glm::mat4& composed = child->transform().localToWorldMatrix();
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
    b->transform().SetParent(&a->transform());
    ExpectNear(b->transform().position(), {1, 1, 1});
    ExpectNear(b->transform().localPosition(), {-4, 1, 1});
    b->transform().SetParent(nullptr, false);
    ExpectNear(b->transform().position(), {-4, 1, 1});
    EXPECT_EQ(world.scenes().activeScene().roots().size(), 2u);
}

TEST(Transform, PoseVersionChangesWhenAnAncestorMoves) {
    World world;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    b->transform().SetParent(&a->transform());
    uint64_t before = b->transform().poseVersion();
    (void)b->transform().position();
    a->transform().SetPosition({1, 0, 0});
    EXPECT_NE(b->transform().poseVersion(), before);
    ExpectNear(b->transform().position(), {1, 0, 0});
}

TEST(Transform, EulerAnglesRoundTrip) {
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 350), glm::vec3(80, 120, 5)})
        ExpectNear(Transform::QuatToEuler(Transform::EulerToQuat(e)), e, 1e-2f);
}

TEST(Transform, SiblingOrderAndPathFind) {
    World world;
    GameObject* root = GameObject::Create("Root");
    for (const char* name : {"A", "B", "C"}) GameObject::Create(name)->transform().SetParent(&root->transform());
    Transform* c = root->transform().Find("C");
    ASSERT_NE(c, nullptr);
    c->SetAsFirstSibling();
    EXPECT_EQ(root->transform().GetChild(0)->gameObject().name(), "C");
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    GameObject::Create("Leaf")->transform().SetParent(c);
    EXPECT_NE(root->transform().Find("C/Leaf"), nullptr);
    EXPECT_EQ(root->transform().Find("C/Nope"), nullptr);
}

TEST(Event, RaisesInOrderAndSurvivesUnsubscribingDuringARaise) {
    Event event;
    std::vector<int> calls;
    event.Raise();  // no subscribers: nothing happens
    Event::Token second = 0;
    event.Subscribe([&] {
        calls.push_back(1);
        event.Unsubscribe(second);
    });
    second = event.Subscribe([&] { calls.push_back(2); });
    int key = 0;
    event.Subscribe(&key, [&] { calls.push_back(3); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    event.Unsubscribe(&key);
    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1}));
}
