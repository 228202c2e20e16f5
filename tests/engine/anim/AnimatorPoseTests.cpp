/*
 * Checks the transforms an animator writes to a rig's child objects after frames of known length.
 * Each test builds a controller from inline JSON, gives it to a Rig, advances the World and
 * compares Body and Body/Arm with values worked out by hand. Keyed curves, one-dimensional blends,
 * weighted layers, crossfades and a curve without a target are covered. Time adds up within a
 * test, so a frame added or resized shifts the expected values after it.
 */
#include <gtest/gtest.h>

#include "tests/engine/anim/AnimTestSupport.h"

using namespace animtest;

namespace {

// Compares each axis on its own, so a failure shows which one is off.
void ExpectVec(const glm::vec3& got, const glm::vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
}

// Rotation equality up to sign, through the direction it turns +Z to.
void ExpectTurn(const glm::quat& got, const glm::vec3& eulerDegrees) {
    glm::quat want = engine::Transform::EulerToQuat(eulerDegrees);
    // The dot product of two unit quaternions is the cosine of half the angle between them, so
    // this tolerance lets through a difference of about 1.6 degrees.
    EXPECT_NEAR(std::abs(glm::dot(got, want)), 1.0f, 1e-4f) << "euler " << eulerDegrees.x << "," << eulerDegrees.y << ","
                                                            << eulerDegrees.z;
}

}  // namespace

TEST(AnimatorPose, AClipKeysAChildsLocalPositionRotationAndScale) {
    engine::World world;
    Rig rig(Controller(R"({
      "clips": {"Reach": {"length": 1, "curves": [
        {"path": "Body/Arm", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 0, 0]}]},
        {"path": "Body/Arm", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 360, 0]}]},
        {"path": "Body/Arm", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.5, "value": [3, 3, 3]}]},
        {"path": "Body", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [40, 80, 120]}]}
      ]}},
      "layers": [{"name": "Base", "states": [{"name": "Reach", "clip": "Reach", "loop": false}]}]
    })"));
    // At 0.25 s the position is 0.25 * 2 = 0.5 and the turn 0.25 * 360 = 90 degrees. The scale has
    // its last key at 0.5 s, so it is already halfway from 1 to 3. Body has a quarter of (40, 80,
    // 120).
    world.Frame(0.25f);
    ExpectVec(rig.arm->localPosition(), {0.5f, 0, 0});
    // Both end keys are the same orientation, so blending between their quaternions would not turn
    // the arm at all.
    ExpectTurn(rig.arm->localRotation(), {0, 90, 0});  // Euler keys: 0 -> 360 is a full turn
    ExpectVec(rig.arm->localScale(), {2, 2, 2});
    ExpectTurn(rig.arm->parent()->localRotation(), {10, 20, 30});  // all three axes, in the engine's order
    // Now at 0.75 s: 0.75 * 360 = 270 degrees, and the scale is past its key at 0.5 s.
    world.Frame(0.5f);
    ExpectTurn(rig.arm->localRotation(), {0, 270, 0});
    ExpectVec(rig.arm->localScale(), {3, 3, 3});  // past the last key it holds
    world.Frame(5.0f);                            // a one-shot holds its last frame
    ExpectVec(rig.arm->localPosition(), {2, 0, 0});
    // The clip turns Body but neither moves nor scales it, so the arm's world position is its
    // local offset turned by Body.
    ExpectVec(rig.arm->position(), rig.arm->parent()->rotation() * glm::vec3(2, 0, 0));
}

TEST(AnimatorPose, OneDimensionalBlendMixesPosesAndCycleLength) {
    engine::World world;
    Rig rig(Controller(R"({
      "parameters": [{"name": "Forward", "type": "float"}],
      "clips": {
        "Idle": {"length": 1, "curves": [{"path": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
        "Walk": {"length": 3, "curves": [{"path": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 2, 0]}]}]}
      },
      "layers": [{"name": "Base", "states": [
        {"name": "Move", "blend": {"parameter": "Forward", "motions": [{"threshold": 0, "clip": "Idle"}, {"threshold": 1, "clip": "Walk"}]}}
      ]}]
    })"));
    engine::Transform& body = *rig.arm->parent();
    struct Case {
        float forward, height;
    };
    // Idle holds height 0 and Walk height 2, so the height is twice Walk's share: 0.25 gives 0.5.
    // Values beyond the thresholds, -1 and 5, take the nearest end motion instead of
    // extrapolating.
    for (const Case& c : {Case{0.25f, 0.5f}, Case{-1, 0}, Case{5, 2}, Case{1, 2}}) {
        rig.animator->SetFloat("Forward", c.forward);
        world.RunFrames(1);
        EXPECT_NEAR(body.localPosition().y, c.height, 1e-4f) << "Forward " << c.forward;
    }
    // Halfway, the shared cycle lasts (1 + 3) / 2 = 2 s.
    rig.animator->SetFloat("Forward", 0.5f);
    // The frames above have already advanced the state, so the explicit time 0 restarts it. Five
    // frames of 0.1 s over the 2 s cycle then give 0.25.
    rig.animator->Play("Move", 0, 0.0f);
    for (int i = 0; i < 5; ++i) world.Frame(0.1f);
    EXPECT_NEAR(rig.animator->GetCurrentStateNormalizedTime(0), 0.25f, 1e-4f);
}

TEST(AnimatorPose, LayersOverrideByWeightAndTransitionsCrossfade) {
    engine::World world;
    Rig rig(Controller(R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "clips": {
        "Low": {"length": 1, "curves": [
          {"path": "Body/Arm", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]},
          {"path": "Body", "property": "scale", "keys": [{"time": 0, "value": [2, 2, 2]}]}]},
        "High": {"length": 1, "curves": [{"path": "Body/Arm", "property": "position", "keys": [{"time": 0, "value": [0, 4, 0]}]}]},
        "Aim": {"length": 1, "curves": [{"path": "Body/Arm", "property": "position", "keys": [{"time": 0, "value": [8, 0, 0]}]}]}
      },
      "layers": [
        {"name": "Base", "states": [{"name": "Low", "clip": "Low"}, {"name": "High", "clip": "High"}],
         "transitions": [{"from": "Low", "to": "High", "duration": 0.4, "conditions": [{"trigger": "Go"}]}]},
        {"name": "Arms", "states": [{"name": "Aim", "clip": "Aim"}]}
      ]
    })"));
    engine::Transform& body = *rig.arm->parent();
    world.RunFrames(1);
    // Aim would hold x at 8, so a result of 0 shows that the upper layer has no effect until it is
    // given a weight.
    ExpectVec(rig.arm->localPosition(), {0, 0, 0});

    // A quarter of the way from the base's x of 0 to Aim's 8 is 2.
    rig.animator->SetLayerWeight(1, 0.25f);
    world.RunFrames(1);
    ExpectVec(rig.arm->localPosition(), {2, 0, 0});
    ExpectVec(body.localScale(), {2, 2, 2});  // the upper layer keys no scale: the base shows through

    // Takes the upper layer out again, so the numbers below come from the base layer's crossfade
    // alone.
    rig.animator->SetLayerWeight(1, 0.0f);
    rig.animator->SetTrigger("Go");
    world.Frame(0.1f);  // the transition starts
    EXPECT_TRUE(rig.animator->IsInTransition(0));
    // The target counts as the current state as soon as the transition starts, not when the fade
    // ends.
    EXPECT_EQ(rig.animator->GetCurrentStateName(0), "High");
    // The fade runs from the frame after the one that started it: 0.2 s of 0.4 s is half, so y is
    // 2 of 4 and the scale lies midway between 2 and 1.
    world.Frame(0.2f);
    ExpectVec(rig.arm->localPosition(), {0, 2, 0});  // halfway through the crossfade
    ExpectVec(body.localScale(), {1.5f, 1.5f, 1.5f});  // fading toward the rest scale High does not key
    // Brings the fade to 0.5 s, past its duration of 0.4 s, so High stands alone.
    world.Frame(0.3f);
    EXPECT_FALSE(rig.animator->IsInTransition(0));
    ExpectVec(rig.arm->localPosition(), {0, 4, 0});
    ExpectVec(body.localScale(), {1, 1, 1});
}

TEST(AnimatorPose, AMissingChildIsWarnedAndSkipped) {
    // Created before the world and the rig, so a warning is caught whether it comes while setting
    // up or while running.
    engine::LogCapture log;
    engine::World world;
    Rig rig(Controller(R"({
      "clips": {"Wave": {"length": 1, "curves": [
        {"path": "Body/Hand", "property": "position", "keys": [{"time": 0, "value": [1, 1, 1]}]},
        {"path": "Body/Arm", "property": "position", "keys": [{"time": 0, "value": [0, 3, 0]}]}]}},
      "layers": [{"name": "Base", "states": [{"name": "Wave", "clip": "Wave"}]}]
    })"));
    // Several frames, so that a warning repeated each frame would push the count above 1. The
    // curve for the arm must still apply although the one listed before it has no target.
    world.RunFrames(3);
    EXPECT_EQ(log.Count("Body/Hand"), 1);
    ExpectVec(rig.arm->localPosition(), {0, 3, 0});
}
