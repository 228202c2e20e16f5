/*
 * Tests the camera from its projection up to the rig that steers it. The first tests check screen
 * points, matrices, rays and the choice of main camera on a bare Camera. The rest share a fixture
 * in which virtual cameras compute poses, the brain picks the live one and blends, and the result
 * is read from the real camera's transform after whole frames have run. Frame counts therefore
 * stand for time: 30 frames are half a second. The last two tests build their rigs from JSON, one
 * of them also with faulty data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/LoadContext.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraExtension.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

// Compares axis by axis, so a failure names the axis that is off; the label tells which table row
// or step it came from.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
    EXPECT_NEAR(actual.z, expected.z, eps) << what;
}

// At the 540 x 960 screen of a headless world, with the default 60 degree vertical
// field of view, a point at depth 10 reaches the top edge at 10 * tan(30) = 5.7735
// above the axis and the right edge at 5.7735 * 540 / 960 = 3.2476 to the side.
constexpr float kHalfHeightAt10 = 5.7735027f;
constexpr float kHalfWidthAt10 = 3.2475953f;

TEST(CameraProjection, WorldToScreenAgainstHandComputedPoints) {
    World world;
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    // The expected points below are worked out for this screen, so with another size the rest of
    // the test would mean nothing and it stops here.
    ASSERT_EQ(Screen::width(), 540);
    ASSERT_EQ(Screen::height(), 960);

    struct Case {
        const char* what;
        glm::vec3 world;
        glm::vec3 screen;
    };
    // Half the screen is 270 by 480 pixels, so a point 1 to the right at depth 10 lands at 270 +
    // 270 / 3.2476, about 353. In the last row the view is 0.4 times as wide as at depth 10, which
    // gives x of about 893: points outside the screen are not clamped. Its z must be the depth 4,
    // not the distance 5.
    const Case cases[] = {
        {"straight ahead: the centre", {0, 0, 10}, {270, 480, 10}},
        {"right: right of centre", {1, 0, 10}, {270 + 270 / kHalfWidthAt10, 480, 10}},
        {"above: above centre (y up)", {0, 2, 10}, {270, 480 + 480 * 2 / kHalfHeightAt10, 10}},
        {"top right corner of the view", {kHalfWidthAt10, kHalfHeightAt10, 10}, {540, 960, 10}},
        {"bottom left corner, further away", {-2 * kHalfWidthAt10, -2 * kHalfHeightAt10, 20}, {0, 0, 20}},
        {"depth is along forward, not the distance", {3, 0, 4}, {270 + 270 * 3 / (0.4f * kHalfWidthAt10), 480, 4}},
    };
    for (const Case& c : cases) ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 0.05f, c.what);
}

TEST(CameraProjection, FollowsTheCameraPoseAndFieldOfView) {
    World world;
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    // Turned to look along +X from (0, 0, -5): in a left-handed world its right is -Z.
    camera->transform().SetPosition({0, 0, -5});
    // A quarter turn about y takes forward from +Z to +X, so the point 10 further along x lands in
    // the centre at depth 10.
    camera->transform().SetEulerAngles({0, 90, 0});
    ExpectNear(camera->WorldToScreenPoint({10, 0, -5}), {270, 480, 10}, 0.05f, "ahead");
    EXPECT_GT(camera->WorldToScreenPoint({10, 0, -6}).x, 270.0f) << "-Z is to the right";
    EXPECT_LT(camera->WorldToScreenPoint({-10, 0, -5}).z, 0.0f) << "behind has negative depth";

    // A wider lens pulls the same point towards the centre: at 90 degrees the top edge
    // at depth 10 lies 10 above the axis.
    camera->transform().SetPositionAndRotation({0, 0, 0}, glm::quat(1, 0, 0, 0));
    // Half of 90 degrees has a tangent of 1, so the view reaches 10 up at depth 10 and the point
    // sits on the top edge, 960.
    camera->SetFieldOfView(90.0f);
    ExpectNear(camera->WorldToScreenPoint({0, 10, 10}), {270, 960, 10}, 0.05f, "90 degrees");
}

TEST(CameraProjection, MatricesScreenPointsAndRaysAgree) {
    World world;
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->transform().SetPosition({2, 5, -8});
    camera->transform().SetEulerAngles({20, -35, 0});
    camera->transform().SetLocalScale({3, 3, 3});  // a scaled rig must not zoom the view

    const glm::vec3 points[] = {{0, 0, 0}, {4, 1, 3}, {-3, 2, 6}};
    // Each point goes down two roads, through the matrices and through WorldToScreenPoint, and
    // both must reach the same pixel. Then it is taken back to the world.
    for (const glm::vec3& p : points) {
        // What the renderer draws: the matrices through GL's clip space to pixels.
        glm::vec4 clip = camera->ProjectionMatrix(540.0f / 960.0f) * camera->ViewMatrix() * glm::vec4(p, 1.0f);
        // The divide by w brings what is in view to -1..1 on each axis. Adding 1 and scaling by
        // half the screen gives pixels: x = 0 becomes 270, x = 1 becomes 540. Neither axis is
        // flipped, since screen y counts upwards.
        glm::vec3 ndc = glm::vec3(clip) / clip.w;
        glm::vec3 screen = camera->WorldToScreenPoint(p);
        EXPECT_NEAR((ndc.x + 1) * 270, screen.x, 0.05f);
        EXPECT_NEAR((ndc.y + 1) * 480, screen.y, 0.05f);
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);

        // The z of the screen point carries the depth, and without it a pixel would stand for a
        // whole ray.
        ExpectNear(camera->ScreenToWorldPoint(screen), p, 1e-3f, "screen to world inverts world to screen");
        Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
        glm::vec3 along = p - ray.origin;
        // Comparing with a normalised vector also proves that the ray's direction has length 1 and
        // points away from the camera, not back through it.
        ExpectNear(glm::normalize(along), ray.direction, 1e-4f, "the ray passes through the point");
    }
}

TEST(CameraMain, PrefersTheTaggedCameraOnAnActiveObject) {
    World world;
    auto* plain = GameObject::Create("Plain")->AddComponent<Camera>();
    auto* taggedObject = GameObject::Create("Tagged");
    taggedObject->SetTag("MainCamera");
    auto* tagged = taggedObject->AddComponent<Camera>();
    // The plain camera was created first, so the tag has to outweigh the order of creation.
    EXPECT_EQ(Camera::main(), tagged);

    taggedObject->SetActive(false);
    EXPECT_EQ(Camera::main(), plain) << "an inactive tagged camera falls back to any enabled one";
    taggedObject->SetActive(true);
    // From here the component is switched off while its object stays active; main must pass over
    // it just as it passed over the inactive object.
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), plain);
    plain->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The answer has to follow the present state: after a null result the tagged camera is found
    // again as soon as it is enabled.
    tagged->SetEnabled(true);
    EXPECT_EQ(Camera::main(), tagged);
}

// ---- the rig ----

/// Moves its object in LateUpdate, as a character's own follow code might.
struct LateMover : Component {
    glm::vec3 step{0.0f};
    void LateUpdate() override { transform().Translate(step); }
};

// Notes each stage with the position as it stood at that moment. The two vectors grow together, so
// equal indexes belong to the same call. It leaves the state unchanged and so can sit on any rig
// without moving it.
struct StageRecorder : CameraExtension {
    std::vector<CameraStage> stages;
    std::vector<glm::vec3> positions;
    void PostPipelineStage(VirtualCamera&, Stage stage, CameraState& state, float) override {
        stages.push_back(stage);
        positions.push_back(state.position);
    }
};

/// Keeps the camera at a fixed world x while it follows in y and z.
struct LockX : CameraExtension {
    float x = 0.0f;
    void PostPipelineStage(VirtualCamera&, Stage stage, CameraState& state, float) override {
        // The state is passed by reference, so writing to it here moves the camera. Doing so at
        // Body, the first stage, lets the later ones work from the locked position.
        if (stage == Stage::Body) state.position.x = x;
    }
};

// Gives each test a fresh world with a tagged main camera, its brain and a target. The world is a
// member, so it exists before SetUp creates objects in it. Tests set up virtual cameras, run
// frames, then read what is shown.
class CameraRig : public ::testing::Test {
protected:
    void SetUp() override {
        auto* object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        camera = object->AddComponent<Camera>();
        brain = object->AddComponent<CameraBrain>();
        target = GameObject::Create("Target");
    }

    // Without a follow target the virtual camera stays where its own transform is placed, which
    // several tests use to put one at a known spot.
    VirtualCamera* AddVirtualCamera(const std::string& name, int priority, Transform* follow = nullptr) {
        auto* vcam = GameObject::Create(name)->AddComponent<VirtualCamera>();
        vcam->SetPriority(priority);
        vcam->SetFollow(follow);
        return vcam;
    }
    // Reads the real camera, where blends and noise end up, and not the pose of a virtual camera.
    glm::vec3 shown() const { return camera->transform().position(); }

    World world;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    GameObject* target = nullptr;
};

TEST_F(CameraRig, RigidFollowInWorldAndTargetSpace) {
    auto* vcam = AddVirtualCamera("Follow", 10, &target->transform());
    vcam->SetFollowOffset({0, 8, -6});
    vcam->SetFieldOfView(70.0f);
    // The target moves in LateUpdate too: the brain runs after it and sees where it ended.
    target->AddComponent<LateMover>()->step = {0.5f, 0, 1};

    // Four steps of (0.5, 0, 1) bring the target to (2, 0, 4), and the offset (0, 8, -6) puts the
    // camera at (2, 8, -2). A camera that ran before the mover would trail by one step, at (1.5,
    // 8, -3).
    world.RunFrames(4);
    ExpectNear(target->transform().position(), {2, 0, 4}, 1e-5f);
    ExpectNear(shown(), {2, 8, -2}, 1e-4f, "world offset");
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 70.0f);
    EXPECT_EQ(brain->activeVirtualCamera(), vcam);

    // In target space the offset turns with the target: facing +X, "behind" is -X.
    target->GetComponent<LateMover>()->step = {0, 0, 0};
    // The offset (0, 8, -6) turned a quarter about y becomes (-6, 8, 0), so from the target at (2,
    // 0, 4) the camera goes to (-4, 8, 4).
    target->transform().SetEulerAngles({0, 90, 0});
    vcam->SetOffsetSpace(FollowOffsetSpace::Target);
    world.RunFrames(1);
    ExpectNear(shown(), {2 - 6, 8, 4}, 1e-4f, "target offset");
}

TEST_F(CameraRig, DampingLagsPerAxisThenConverges) {
    auto* vcam = AddVirtualCamera("Damped", 10, &target->transform());
    vcam->SetFollowOffset({0, 0, 0});
    vcam->SetDamping({0.5f, 0, 0});  // x lags, y follows rigidly
    // This frame has to run before the target moves: a newly shown camera jumps to its mark, and
    // the lag would not be seen otherwise.
    world.RunFrames(1);
    ExpectNear(shown(), {0, 0, 0}, 1e-5f, "a newly shown camera starts on its mark");

    target->transform().SetPosition({10, 4, 0});
    world.RunFrames(1);
    // If the gap shrinks by a constant factor and 1% is left after 30 frames, one frame closes
    // about 14%, or 1.4 of the 10 units. Zero would mean a stuck camera and 10 no damping at all.
    EXPECT_GT(shown().x, 0.0f);
    EXPECT_LT(shown().x, 5.0f) << "one frame closes only part of the gap";
    EXPECT_FLOAT_EQ(shown().y, 4.0f);

    world.RunFrames(29);  // 0.5 s in all: 99% of the gap
    // The damping time is how long it takes to close 99% of the gap, so after 0.5 s 10 * 0.99 =
    // 9.9 is reached.
    EXPECT_NEAR(shown().x, 9.9f, 0.02f);
    // A second more, two further damping times, leaves 1% of 1% of the last 0.1, far below the
    // tolerance.
    world.RunFrames(60);
    EXPECT_NEAR(shown().x, 10.0f, 1e-3f);
}

TEST_F(CameraRig, LookAtTurnsTheCameraToTheTarget) {
    auto* vcam = AddVirtualCamera("Looker", 10);
    vcam->transform().SetPosition({0, 10, -10});
    vcam->SetLookAt(&target->transform());
    world.RunFrames(1);
    ExpectNear(camera->transform().forward(), glm::normalize(glm::vec3(0, -1, 1)), 1e-4f);
    // A target that is looked at sits in the centre of the screen, at a depth equal to its
    // distance: the root of 10 * 10 + 10 * 10, about 14.14.
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {270, 480, std::sqrt(200.0f)}, 0.05f);
}

TEST_F(CameraRig, HighestPriorityIsLiveAndChangesBlend) {
    auto* low = AddVirtualCamera("Low", 5);
    low->transform().SetPosition({0, 0, 0});
    auto* high = AddVirtualCamera("High", 20);
    high->transform().SetPosition({10, 0, 0});
    high->SetFieldOfView(80.0f);
    // With no camera shown before, there is nothing to blend from, so even the first frame is
    // exact.
    world.RunFrames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), high);
    ExpectNear(shown(), {10, 0, 0}, 1e-5f, "the first camera is a cut");

    // Set after the first frame and before the priorities change: the blend of 1 s applies to the
    // switch that the next line causes.
    brain->SetDefaultBlend(1.0f);
    low->SetPriority(30);
    world.RunFrames(30);
    EXPECT_EQ(brain->activeVirtualCamera(), low);
    EXPECT_TRUE(brain->isBlending());
    // Eased in and out, so halfway in time is halfway along.
    EXPECT_NEAR(shown().x, 5.0f, 0.05f);
    // The lens blends along with the position: halfway from 80 to 60, the default of the low
    // camera, is 70.
    EXPECT_NEAR(camera->fieldOfView(), 70.0f, 0.05f);
    // One frame more than the 60 that the blend lasts, so rounding in the summed frame times
    // cannot leave it unfinished.
    world.RunFrames(31);
    EXPECT_FALSE(brain->isBlending());
    ExpectNear(shown(), {0, 0, 0}, 1e-4f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f);

    low->SetEnabled(false);
    // A blend time of zero makes the switch a cut, so one frame is enough to see the high camera's
    // place.
    brain->SetDefaultBlend(0.0f);
    world.RunFrames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), high) << "a disabled camera hands over to the next";
    ExpectNear(shown(), {10, 0, 0}, 1e-5f);
}

TEST_F(CameraRig, NoiseShakesOnlyWithPositiveGain) {
    auto* vcam = AddVirtualCamera("Shaky", 10);
    vcam->transform().SetPosition({0, 5, -10});
    auto* noise = vcam->gameObject().AddComponent<CameraNoise>();
    noise->SetPositionAmplitude({0.3f, 0.3f, 0.0f});
    noise->SetRotationAmplitude({2.0f, 2.0f, 0.0f});

    noise->SetAmplitudeGain(0.0f);
    // The noise changes over time, so a single still frame would prove little; half a second of
    // them must all hold.
    for (int i = 0; i < 30; ++i) {
        world.RunFrames(1);
        ExpectNear(shown(), {0, 5, -10}, 1e-6f, "gain 0 holds still");
        // A quaternion and its negative stand for the same turn, so the absolute value of the
        // product with the identity is 1 whenever the camera is unturned.
        EXPECT_NEAR(std::abs(glm::dot(camera->transform().rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-6f);
    }

    noise->SetAmplitudeGain(2.0f);
    float largest = 0.0f;
    std::vector<glm::vec3> seen;
    for (int i = 0; i < 60; ++i) {
        world.RunFrames(1);
        seen.push_back(shown());
        largest = std::max(largest, glm::length(shown() - glm::vec3(0, 5, -10)));
        // The shake goes to the real camera and is not written back to the rig. If it were, each
        // frame would start from a shaken pose and the camera would drift away.
        ExpectNear(vcam->transform().position(), {0, 5, -10}, 1e-6f, "the rig's own pose stays steady");
    }
    // Guards against an empty pass: with no shake at all the bound below and the smoothness check
    // would hold too.
    EXPECT_GT(largest, 0.05f);
    // 2 * |(0.3, 0.3, 0)| is about 0.85, the furthest corner when x and y both peak in the same
    // frame.
    EXPECT_LE(largest, 2.0f * glm::length(glm::vec3(0.3f, 0.3f, 0.0f)) + 1e-4f) << "bounded by gain times amplitude";
    // Smooth: neighbouring frames stay close while the shake wanders.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LT(glm::length(seen[i] - seen[i - 1]), 0.35f);
}

TEST_F(CameraRig, ExtensionsRunAfterEachStageAndCanLockAnAxis) {
    auto* vcam = AddVirtualCamera("Locked", 10, &target->transform());
    vcam->SetFollowOffset({0, 6, -8});
    // Added before LockX, and called before it within a stage, as the check on the first recorded
    // position shows.
    auto* recorder = vcam->gameObject().AddComponent<StageRecorder>();
    vcam->gameObject().AddComponent<LockX>()->x = 1.5f;
    target->transform().SetPosition({4, 0, 2});

    world.RunFrames(2);
    const std::vector<CameraStage> order = {CameraStage::Body, CameraStage::Aim, CameraStage::Noise, CameraStage::Finalize};
    // Checked with ASSERT because the lines below index into the vectors. More than 8 entries
    // would mean that the pipeline ran twice in a frame.
    ASSERT_EQ(recorder->stages.size(), 8u) << "four stages per frame, one update per frame";
    EXPECT_EQ(std::vector<CameraStage>(recorder->stages.begin(), recorder->stages.begin() + 4), order);
    // The target (4, 0, 2) plus the offset (0, 6, -8) is (4, 6, -6). Its x is still 4 and not 1.5,
    // since the recorder sees the state before LockX changes it.
    ExpectNear(recorder->positions[0], {4, 6, -6}, 1e-5f, "after Body the camera is placed");

    target->transform().SetPosition({-3, 1, 9});
    world.RunFrames(1);
    // Following alone would give (-3, 1, 9) + (0, 6, -8) = (-3, 7, 1); only x is replaced by 1.5.
    ExpectNear(shown(), {1.5f, 7, 1}, 1e-4f, "x stays locked while y and z follow");
}

TEST_F(CameraRig, StateDrivenCameraShowsTheCameraOfTheAnimatorState) {
    DataLibrary library("unused");
    LoadContext ctx("rig.json", &library);
    // Child priorities do not matter: the rig alone decides which of its children shows.
    GameObject* root = library.BuildObjectTree(nlohmann::json::parse(R"({"name": "Level", "children": [
        {"name": "Hero", "components": [{"type": "Animator"}]},
        {"name": "Rig", "components": [
            {"type": "StateDrivenCamera", "animator": "Hero", "layer": 0, "defaultCamera": "Rig/Idle Cam",
             "instructions": [{"state": "Run", "camera": "Rig/Run Cam"}, {"state": "Jump", "camera": "Rig/Gone"}]}],
         "children": [
            {"name": "Idle Cam", "position": [0, 0, 0], "components": [{"type": "VirtualCamera", "priority": 1}]},
            {"name": "Run Cam", "position": [10, 0, 0], "components": [{"type": "VirtualCamera", "priority": 99}]},
            {"name": "Gone", "active": false, "components": [{"type": "VirtualCamera"}]}]}]})"),
                                               ctx, "", true);
    ASSERT_TRUE(root) << (ctx.errors().empty() ? "" : ctx.errors().front());
    // The loaded tree takes part in the world only once it is a root of the scene, so this has to
    // come before any frame runs.
    SceneManager::Instance().AddRoot(root);
    LoadContext controllerCtx("hero.json", nullptr);
    // Each state is entered from any other by the trigger of that purpose, so the test can jump
    // between states in any order. Note that "Stop" leads to "Idle".
    auto controller = AnimatorController::ParseText(R"({
        "parameters": [{"name": "Run", "type": "trigger"}, {"name": "Stop", "type": "trigger"},
                       {"name": "Jump", "type": "trigger"}],
        "layers": [{"name": "Base", "defaultState": "Idle",
          "states": [{"name": "Idle"}, {"name": "Run"}, {"name": "Jump"}],
          "transitions": [{"from": "any", "to": "Run", "conditions": [{"trigger": "Run"}]},
                          {"from": "any", "to": "Idle", "conditions": [{"trigger": "Stop"}]},
                          {"from": "any", "to": "Jump", "conditions": [{"trigger": "Jump"}]}]}]})",
                                                    controllerCtx);
    ASSERT_TRUE(controller) << (controllerCtx.errors().empty() ? "" : controllerCtx.errors().front());
    auto* animator = root->transform().Find("Hero")->gameObject().GetComponent<Animator>();
    animator->SetController(controller);
    auto* rig = root->transform().Find("Rig")->gameObject().GetComponent<StateDrivenCamera>();
    auto* idleCam = root->transform().Find("Rig/Idle Cam")->gameObject().GetComponent<VirtualCamera>();
    auto* runCam = root->transform().Find("Rig/Run Cam")->gameObject().GetComponent<VirtualCamera>();

    world.RunFrames(1);
    // To the brain the rig is a single virtual camera: it sees the rig as active, while the choice
    // among the children shows in liveChild.
    EXPECT_EQ(brain->activeVirtualCamera(), rig);
    EXPECT_EQ(rig->liveChild(), idleCam);
    ExpectNear(shown(), {0, 0, 0}, 1e-5f);

    // Animators run before LateUpdate: the camera cuts in the frame the state changes.
    animator->SetTrigger("Run");
    // One frame must be enough. The rig's blend time is still at its default here, and the exact
    // position shows that it cuts.
    world.RunFrames(1);
    EXPECT_EQ(rig->liveChild(), runCam);
    ExpectNear(shown(), {10, 0, 0}, 1e-5f);

    // This is the rig's own blend between its children, kept apart from the brain's: the brain
    // goes on showing the same rig throughout.
    rig->SetDefaultBlend(1.0f);
    animator->SetTrigger("Stop");
    world.RunFrames(30);
    EXPECT_EQ(rig->liveChild(), idleCam);
    EXPECT_TRUE(rig->isBlending());
    // The rig eases from x = 10 to 0 over 60 frames, so after 30 it is at the middle, 5.
    EXPECT_NEAR(shown().x, 5.0f, 0.05f);
    world.RunFrames(31);
    ExpectNear(shown(), {0, 0, 0}, 1e-4f);

    // A state whose camera is inactive falls back to the default one.
    rig->SetDefaultBlend(0.0f);
    animator->SetTrigger("Jump");
    world.RunFrames(1);
    // The default camera was already live before the trigger, so the next check alone would also
    // pass if the animator had never left "Idle". This line rules that out.
    EXPECT_EQ(animator->GetCurrentStateName(0), "Jump");
    EXPECT_EQ(rig->liveChild(), idleCam);
}

TEST_F(CameraRig, BuiltFromDesignerData) {
    DataLibrary library("unused");
    // Returns null when the data has a fault and leaves the messages in ctx, so callers check the
    // pointer first and then the errors.
    auto build = [&](const char* text, LoadContext& ctx) {
        return library.BuildObjectTree(nlohmann::json::parse(text), ctx, "", true);
    };
    LoadContext ctx("rig.json", &library);
    GameObject* root = build(R"({"name": "Rig", "children": [
        {"name": "Hero", "position": [1, 0, 2]},
        {"name": "Vcam", "components": [
            {"type": "VirtualCamera", "priority": 50, "follow": "Hero", "followOffset": [0, 3, -4],
             "damping": [0, 0, 0], "fieldOfView": 75, "offsetSpace": "World"},
            {"type": "CameraNoise", "amplitudeGain": 0}]}]})",
                             ctx);
    ASSERT_TRUE(root) << (ctx.errors().empty() ? "" : ctx.errors().front());
    SceneManager::Instance().AddRoot(root);
    world.RunFrames(1);
    // The hero at (1, 0, 2) plus the offset (0, 3, -4). Zero damping puts the camera there in the
    // first frame.
    ExpectNear(shown(), {1, 3, -2}, 1e-5f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 75.0f);

    // One piece of faulty JSON and the text that its first error must contain: the file name, the
    // path to the field and, in most rows, the reason.
    struct Bad {
        const char* json;
        const char* fault;
    };
    // Paths go down to the faulty element: "damping/1" is the y value, -1, of the array. When two
    // fields contradict each other, as near 5 and far 1, the error is expected at the far one. The
    // row for "follow" pins down only the place, not the wording.
    const Bad faults[] = {
        {R"({"name": "V", "components": [{"type": "VirtualCamera", "fieldOfView": 200}]})",
         "rig.json: /components/0/fieldOfView: must be between 0 and 180 degrees"},
        {R"({"name": "V", "components": [{"type": "VirtualCamera", "damping": [0, -1, 0]}]})",
         "rig.json: /components/0/damping/1: must not be negative"},
        {R"({"name": "V", "components": [{"type": "VirtualCamera", "offsetSpace": "Screen"}]})",
         "rig.json: /components/0/offsetSpace: unknown value \"Screen\""},
        {R"({"name": "V", "components": [{"type": "VirtualCamera", "follow": "Nobody"}]})", "rig.json: /components/0/follow"},
        {R"({"name": "C", "components": [{"type": "Camera", "nearClipPlane": 5, "farClipPlane": 1}]})",
         "rig.json: /components/0/farClipPlane: must be beyond nearClipPlane"},
    };
    for (const Bad& bad : faults) {
        // A context gathers errors, so each row needs its own; with a shared one, front() would
        // keep returning the message of the first row.
        LoadContext badCtx("rig.json", &library);
        EXPECT_EQ(build(bad.json, badCtx), nullptr) << bad.json;
        // front() on an empty list is undefined, so a build that failed without a message has to
        // end the test here.
        ASSERT_FALSE(badCtx.errors().empty()) << bad.json;
        EXPECT_NE(badCtx.errors().front().find(bad.fault), std::string::npos) << badCtx.errors().front();
    }
}

}  // namespace
