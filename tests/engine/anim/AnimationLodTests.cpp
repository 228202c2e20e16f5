/*
 * Checks that animators play less often when out of view or far away without losing events or
 * time, and that a pose nobody sees is left unwritten. Each test compares culling rigs with a twin
 * set to AlwaysAnimate, which gives the expected frames and arm angle. Where the rig stands
 * relative to the camera decides how it is treated: in view, behind, or far in front.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/render/Camera.h"
#include "tests/engine/anim/AnimTestSupport.h"

using namespace animtest;

namespace {

// A looping one-second arm swing with two events a pass.
const char* kSwing = R"({
  "clips": {
    "Swing": {"length": 1,
      "curves": [{"path": "Body/Arm", "property": "rotation", "keys": [
        {"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [90, 0, 0]}, {"time": 1, "value": [0, 0, 0]}]}],
      "events": [{"time": 0.25, "function": "Hit"}, {"time": 0.75, "function": "Release"}]}
  },
  "layers": [{"name": "Base", "states": [{"name": "Swing", "clip": "Swing"}]}]
})";

// A swinging rig at a given place with a given culling mode. Its two readings cover separate
// effects of culling: the frames in which events fired, and the pose that reached the arm.
struct LodRig : Rig {
    LodRig(glm::vec3 position, engine::AnimatorCullingMode mode) : Rig(Controller(kSwing), {"Hit", "Release"}) {
        object->transform().SetPosition(position);
        animator->SetCullingMode(mode);
    }
    std::vector<int> Frames(const std::string& name) const {
        std::vector<int> frames;
        // Takes the number after '@' from lines whose name matches in full: "Hit@13" gives 13.
        for (const std::string& line : recorder->log)
            if (line.substr(0, line.find('@')) == name) frames.push_back(std::stoi(line.substr(line.find('@') + 1)));
        return frames;
    }
    // Size of the arm's whole rotation in degrees, 0 at rest and 90 halfway through the clip.
    float ArmAngle() const { return glm::degrees(glm::angle(arm->localRotation())); }
};

// The camera stands at the origin looking along +Z.
engine::Camera* AddCamera() { return engine::GameObject::Create("Camera")->AddComponent<engine::Camera>(); }

}  // namespace

// Rigs out of view or far away play less often, yet every event of an always-playing
// twin still fires, at most a stride of frames later, and a transition-free loop keeps
// its time exactly.
TEST(AnimationLevelOfDetail, CulledRigsFireEveryEventLateByLessThanAStride) {
    engine::World world;
    AddCamera();
    LodRig always({0, 0, -10}, engine::AnimatorCullingMode::AlwaysAnimate);
    LodRig behind({0, 0, -10}, engine::AnimatorCullingMode::CullUpdateTransforms);
    LodRig far({0, 0, 120}, engine::AnimatorCullingMode::CullUpdateTransforms);
    // Four passes and a little more: the twin's last Release falls in frame 38, and three further
    // frames let a late one arrive.
    for (int i = 0; i < 41; ++i) world.Frame(0.1f);

    for (const char* name : {"Hit", "Release"}) {
        SCOPED_TRACE(name);
        const std::vector<int> expected = always.Frames(name);
        ASSERT_EQ(expected.size(), 4u);
        for (const LodRig* rig : {&behind, &far}) {
            const std::vector<int> got = rig->Frames(name);
            // Stops here on a mismatch, because the loop below indexes both lists by the same k.
            ASSERT_EQ(got.size(), expected.size()) << "an event went missing";
            for (size_t k = 0; k < got.size(); ++k) {
                // A culled rig may be late but never early, and the delay must stay below one
                // stride.
                EXPECT_GE(got[k], expected[k]);
                EXPECT_LT(got[k] - expected[k], static_cast<int>(engine::AnimatorSystem::kCulledStride));
            }
        }
    }
    // However the frames were grouped, every rig has played the same time.
    for (int i = 0; i < static_cast<int>(engine::AnimatorSystem::kCulledStride); ++i) world.Frame(0.0f);
    EXPECT_NEAR(behind.animator->GetCurrentStateNormalizedTime(0), always.animator->GetCurrentStateNormalizedTime(0), 1e-4);
    EXPECT_NEAR(far.animator->GetCurrentStateNormalizedTime(0), always.animator->GetCurrentStateNormalizedTime(0), 1e-4);
}

TEST(AnimationLevelOfDetail, OnlyRigsOutOfViewSkipTheirPoseAndOneComingIntoViewShowsAtOnce) {
    engine::World world;
    AddCamera();
    LodRig always({0, 0, -10}, engine::AnimatorCullingMode::AlwaysAnimate);
    LodRig behind({0, 0, -10}, engine::AnimatorCullingMode::CullUpdateTransforms);
    LodRig seen({0, 0, 10}, engine::AnimatorCullingMode::CullUpdateTransforms);
    LodRig far({0, 0, 120}, engine::AnimatorCullingMode::CullUpdateTransforms);
    // Ends at 0.4 s, shortly before the arm's 90 degree peak at 0.5 s, so a written pose is easy
    // to tell from an untouched one.
    for (int i = 0; i < 8; ++i) world.Frame(0.05f);  // a quarter of a pass and more: the arm is well up

    EXPECT_GT(always.ArmAngle(), 30.0f);
    EXPECT_NEAR(seen.ArmAngle(), always.ArmAngle(), 0.01f) << "a rig in view plays every frame";
    EXPECT_GT(far.ArmAngle(), 10.0f) << "a far rig in view still shows its pose, less often";
    EXPECT_NEAR(behind.ArmAngle(), 0.0f, 0.01f) << "nobody sees this rig: its pose is not written";

    // Moved before the frame is run, so that same frame has to show the full pose instead of
    // waiting for the rig's next turn.
    behind.object->transform().SetPosition({0, 0, 10});
    world.Frame(0.05f);
    EXPECT_NEAR(behind.ArmAngle(), always.ArmAngle(), 0.01f) << "in view again: the pose is current at once";
}

// With no view to judge by, a culling rig must match its twin in full. The 13 frames cover a Hit,
// a Release and the next pass's Hit, and comparing whole logs also compares the frame numbers.
TEST(AnimationLevelOfDetail, WithoutACameraNothingIsCulled) {
    engine::World world;
    LodRig always({0, 0, -10}, engine::AnimatorCullingMode::AlwaysAnimate);
    LodRig culling({0, 0, -10}, engine::AnimatorCullingMode::CullUpdateTransforms);
    for (int i = 0; i < 13; ++i) world.Frame(0.1f);
    EXPECT_EQ(culling.recorder->log, always.recorder->log);
    EXPECT_NEAR(culling.ArmAngle(), always.ArmAngle(), 1e-3f);
}
