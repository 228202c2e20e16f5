/*
 * Tests the two camera helpers that react to the level around the view: one holds the eye back so
 * that the visible patch of floor stays within a box, the other makes walls between the camera and
 * its target see-through. The confiner is called directly, then run on a virtual camera that feeds
 * the brain and the real camera, then loaded from JSON with a bad box. The fade is run frame by
 * frame on walls placed by hand, and the checks compare material pointers to see that each wall
 * gets its own material back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraConfiner.h"
#include "engine/camera/CameraOcclusionFade.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/LoadContext.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

// The shipped levels' view: 52 degrees down, a 50 degree lens, a portrait screen.
const glm::quat kPitch = Transform::EulerToQuat({52, 0, 0});
// Vertical angle: Footprint takes the height of the view from it and derives the width through
// kAspect.
constexpr float kFov = 50.0f;
constexpr float kAspect = 540.0f / 960.0f;

// Where the four corner rays of the view meet the floor at y = 0.
std::vector<glm::vec3> Footprint(const glm::vec3& eye, const glm::quat& rotation) {
    // About 0.466 and 0.262: half the height and half the width of the view at depth 1.
    const float tanV = std::tan(glm::radians(kFov) * 0.5f), tanH = tanV * kAspect;
    std::vector<glm::vec3> corners;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            // Left unnormalised, with depth 1 along the view axis; only the ratio to dir.y matters
            // on the next line.
            const glm::vec3 dir = rotation * glm::vec3(sx * tanH, sy * tanV, 1.0f);
            // Stretches the ray until its drop equals the eye's height, which needs dir.y below
            // zero. That holds here: the upper rays still point 52 - 25 = 27 degrees below the
            // horizon. From a height of 16 the floor in view starts about 3.7 ahead of the eye and
            // ends about 31.4 ahead.
            corners.push_back(eye + dir * (eye.y / -dir.y));
        }
    return corners;
}

TEST(CameraConfiner, KeepsTheViewsFootprintInsideTheBoxAndMovesOnlyAlongTheGround) {
    CameraConfiner confiner;
    confiner.SetBox({0, 0, 0}, {48, 0, 68});
    // A mix of eyes that already fit, that are off on one axis or on both, and one at height 25,
    // whose footprint is larger. At height 16 the far edge is about 8.4 to each side, so an eye
    // fits with x within about 15.6 of the middle and z from about -37.7 to 2.6.
    const glm::vec3 eyes[] = {{0, 16, -33}, {20, 16, -40}, {-30, 16, 10}, {17, 16, 25}, {-100, 16, 100}, {3, 25, -5}};
    for (const glm::vec3& eye : eyes) {
        const glm::vec3 kept = confiner.Confine(eye, kPitch, kFov, kAspect);
        EXPECT_EQ(kept.y, eye.y) << "never up or down";
        for (const glm::vec3& corner : Footprint(kept, kPitch)) {
            // The box is given by its full size, so 48 by 68 around the origin reaches 24 and 34
            // to each side.
            EXPECT_LE(std::abs(corner.x), 24.0f + 1e-3f) << "from (" << eye.x << ", " << eye.z << ")";
            EXPECT_LE(std::abs(corner.z), 34.0f + 1e-3f) << "from (" << eye.x << ", " << eye.z << ")";
        }
    }
    // A view well inside is left alone.
    const glm::vec3 inside{0, 16, -20};
    EXPECT_EQ(confiner.Confine(inside, kPitch, kFov, kAspect), inside);

    // A box narrower than the view: the view is centred on it.
    CameraConfiner narrow;
    // Only x is too tight: the view is about 16.8 wide at its far edge against 4, while 200 leaves
    // ample room in depth. No x could satisfy both sides, so the middle of the box, 5, is the
    // answer.
    narrow.SetBox({5, 0, 0}, {4, 0, 200});
    EXPECT_NEAR(narrow.Confine({-20, 16, 0}, kPitch, kFov, kAspect).x, 5.0f, 1e-4f);
}

TEST(CameraConfiner, InThePipelineTheFollowCameraStopsAtTheEdgeAndTheCameraShowsIt) {
    World world;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(kFov);
    cameraObject->AddComponent<CameraBrain>();
    Transform& target = GameObject::Create("Player")->transform();
    GameObject* rig = GameObject::Create("Follow");
    rig->transform().SetRotation(kPitch);
    auto* follow = rig->AddComponent<VirtualCamera>();
    follow->SetFollow(&target);
    follow->SetFollowOffset({0, 16, -11});
    follow->SetFieldOfView(kFov);
    auto* confiner = rig->AddComponent<CameraConfiner>();
    // The same box as in the direct test, so the limits worked out there hold for the shown camera
    // too.
    confiner->SetBox({0, 0, 0}, {48, 0, 68});

    world.RunFrames(1);
    // The offset puts the eye at z = -11, inside the range the box allows, so the confiner must
    // not touch it.
    EXPECT_NEAR(camera->transform().position().z, -11.0f, 1e-3f) << "in the middle it follows as it would";
    target.SetPosition({18, 0, -28});  // the south-east corner of the walkable ground
    world.RunFrames(2);
    const glm::vec3 eye = camera->transform().position();
    // Unconfined, the eye would stand at (18, 16, -39), the target plus the offset. The box pulls
    // it in on both axes, x to about 15.6 and z to about -37.7.
    EXPECT_LT(eye.x, 18.0f);
    EXPECT_GT(eye.z, -39.0f);
    for (const glm::vec3& corner : Footprint(eye, kPitch)) {
        EXPECT_LE(std::abs(corner.x), 24.0f + 1e-2f);
        EXPECT_LE(std::abs(corner.z), 34.0f + 1e-2f);
    }
    EXPECT_EQ(rig->transform().position(), eye) << "the camera's own pose keeps the confined place";
    const glm::vec3 onScreen = camera->WorldToScreenPoint(target.position());
    // A positive z means the point is in front of the camera; without that test a point behind it
    // could still land within the screen's x and y.
    EXPECT_TRUE(onScreen.x > 0 && onScreen.x < 540 && onScreen.y > 0 && onScreen.y < 960 && onScreen.z > 0)
        << "the character is still in view at (" << onScreen.x << ", " << onScreen.y << ")";
}

TEST(CameraConfiner, ABoxThatLeavesOutTheStartPointIsAFaultNamingTheField) {
    World world;
    DataLibrary library("unused");
    // Splices the centre into otherwise fixed JSON, so the two builds differ in that one value.
    auto build = [&](const char* center, LoadContext& ctx) {
        return library.BuildObjectTree(nlohmann::json::parse(std::string(R"({"name": "Level", "children": [
            {"name": "Player", "position": [30, 0, -20]},
            {"name": "Follow", "components": [{"type": "VirtualCamera", "follow": "Player"},
                                              {"type": "CameraConfiner", "size": [40, 0, 60], "center": )") +
                                                                 center + "}]}]}"),
                                       ctx, "", true);
    };
    LoadContext outside("level.json", &library);
    // A box 40 wide around 0 reaches x = 20 and the player starts at 30. Around 15 it spans -5 to
    // 35 and holds the player, so the second build must succeed.
    EXPECT_EQ(build("[0, 0, 0]", outside), nullptr);
    ASSERT_EQ(outside.errors().size(), 1u);
    // rfind with start 0 can only match at the beginning, so this tests a prefix. The path counts
    // from zero: child 1 is "Follow" and its component 1 is the confiner.
    EXPECT_EQ(outside.errors()[0].rfind("level.json: /children/1/components/1/center: the box does not contain the start point", 0), 0u)
        << outside.errors()[0];
    EXPECT_NE(outside.errors()[0].find("'Player'"), std::string::npos) << outside.errors()[0];

    LoadContext inside("level.json", &library);
    GameObject* root = build("[15, 0, 0]", inside);
    ASSERT_NE(root, nullptr) << inside.errors().front();
    // The tree was not handed to the SceneManager, so the test has to free it.
    GameObject::DeleteDetached(root);
}

TEST(CameraOcclusionFade, AWallBetweenTheCameraAndTheTargetIsSeeThroughUntilTheViewIsClear) {
    World world;
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->AddComponent<Camera>();
    cameraObject->transform().SetPosition({0, 16, -11});
    Transform& target = GameObject::Create("Player")->transform();
    auto* fade = cameraObject->AddComponent<CameraOcclusionFade>();
    fade->SetTarget(&target);

    // Each wall gets a material of its own, so fading one cannot show up on another, and a
    // restored material can be told by its pointer.
    auto wall = [](const char* name, glm::vec3 position, int layer) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform().SetPosition(position);
        go->transform().SetLocalScale({10, 2, 1});
        auto* renderer = go->AddComponent<MeshRenderer>();
        auto material = std::make_shared<Material>();
        material->color = {0.25f, 0.25f, 0.28f, 1.0f};
        renderer->SetMaterials({material});
        return renderer;
    };
    // The line from the eye at (0, 16, -11) to the target passes z = -1 at a height of about 1.45,
    // below the wall's top at 2, so it is blocked.
    MeshRenderer* between = wall("Wall South", {0, 1, -1.5f}, 0);
    MeshRenderer* aside = wall("Wall East", {20, 1, 0}, 0);
    // Stands across the same line as the first wall, so its layer is the one thing that can keep
    // it opaque.
    MeshRenderer* otherLayer = wall("Zombie", {0, 1, -1.2f}, 7);
    // Taken before the first frame, while the wall still has the material it was given; later
    // checks compare against this pointer.
    const auto own = between->material();

    world.RunFrames(1);
    EXPECT_TRUE(fade->IsFaded(*between));
    EXPECT_NEAR(between->material()->color.a, 0.3f, 1e-6f);
    EXPECT_EQ(between->material()->color.r, own->color.r) << "the same colour, see-through";
    EXPECT_FALSE(fade->IsFaded(*aside));
    EXPECT_FALSE(fade->IsFaded(*otherLayer)) << "only the chosen layers";
    EXPECT_EQ(otherLayer->material()->color.a, 1.0f);

    target.SetPosition({0, 0, -8});  // now on the camera's side of the wall
    world.RunFrames(1);
    EXPECT_FALSE(fade->IsFaded(*between));
    EXPECT_EQ(between->material(), own) << "its own material back";

    // Faded again, then the fade is switched off: everything gets its own materials back.
    target.SetPosition({0, 0, 0});
    world.RunFrames(1);
    ASSERT_TRUE(fade->IsFaded(*between));
    // No frame runs between this call and the check, so switching off must restore the materials
    // at once.
    fade->SetEnabled(false);
    EXPECT_EQ(between->material(), own);
}

// Walls whose middle is far from the sight lines but whose shape still crosses them: a
// long wall, one drawn at an offset within its object, one under a scaled and turned
// parent. Each is faded; one a little past the lines is not.
TEST(CameraOcclusionFade, AShapeThatCrossesTheSightLinesFarFromItsMiddleIsFadedToo) {
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::vec3 scale;
        glm::vec3 meshPosition;
        bool underTurnedParent;
        bool faded;
    };
    // Along x the first wall covers -2 to 38 and the last 2 to 42, while camera and target both
    // stand at x = 0. A test on the middle or on plain distance would not tell them apart.
    const Case cases[] = {
        {"long wall, middle 18 m aside", {18, 1, -1.5f}, {40, 2, 1}, {0, 0, 0}, false, true},
        {"shape drawn 15 m from its object", {-15, 1, -1.5f}, {10, 2, 1}, {15, 0, 0}, false, true},
        {"under a parent turned and stretched", {0, 0, 0}, {1, 2, 1}, {0, 0, 0}, true, true},
        {"long wall ending short of the lines", {22, 1, -1.5f}, {40, 2, 1}, {0, 0, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case keeps the walls of one from blocking the view in the next.
        World world;
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->AddComponent<Camera>();
        cameraObject->transform().SetPosition({0, 16, -11});
        Transform& target = GameObject::Create("Player")->transform();
        auto* fade = cameraObject->AddComponent<CameraOcclusionFade>();
        fade->SetTarget(&target);

        GameObject* wall = GameObject::Create("Wall");
        if (c.underTurnedParent) {
            // Stretched 30 times along its own z, turned a quarter so that runs across the
            // view, its middle 14 m to the side: only the wall's far end crosses the lines.
            GameObject* parent = GameObject::Create("Stretch");
            // With a length of 30 the wall runs from 14 - 15 = -1 to 14 + 15 = 29 along x, so it
            // passes the lines by just 1 m.
            parent->transform().SetPosition({14, 1, -1.5f});
            parent->transform().SetEulerAngles({0, 90, 0});
            parent->transform().SetLocalScale({1, 1, 30});
            wall->transform().SetParent(&parent->transform(), false);
            wall->transform().SetLocalScale(c.scale);
        } else {
            wall->transform().SetPosition(c.position);
            wall->transform().SetLocalScale(c.scale);
        }
        auto* renderer = wall->AddComponent<MeshRenderer>();
        renderer->SetMaterials({std::make_shared<Material>()});
        // The mesh pose lies within the object, whose scale stretches it again. Dividing first
        // cancels that: 15 / 10 = 1.5, which the scale of 10 turns back into 15 m.
        if (c.meshPosition != glm::vec3(0.0f)) renderer->SetMeshPose(c.meshPosition / c.scale, glm::quat(1, 0, 0, 0), {1, 1, 1});

        world.RunFrames(1);
        EXPECT_EQ(fade->IsFaded(*renderer), c.faded);
    }
}

}  // namespace
