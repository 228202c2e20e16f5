/*
 * Drives the character with injected touches and checks what reaches its transform, Animator and
 * Rigidbody. The walking tests build a level, push the joystick, run a fixed number of frames and
 * read the result, so frame counts stand in for time at 60 frames a second. The last two tests
 * leave the stick alone and call the controller and the animation component directly.
 */
#include "PlayerLevel.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "game/framework/InputManager.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerController.h"

using namespace engine;

namespace {

class PlayerControl : public PlayerLevel {};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

// `pushPixels` is the finger's offset from where it went down. `afterOneSecond` is a displacement
// that, once normalised, is also the expected facing, so it must not be zero.
struct WalkCase {
    const char* name;
    const char* overrides;
    glm::vec2 pushPixels;
    glm::vec3 afterOneSecond;
};

class PlayerWalk : public PlayerLevel, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(PlayerWalk, GoesWhereTheStickPointsAtFiveUnitsASecondAndFacesThatWay) {
    const WalkCase& c = GetParam();
    BuildLevel(c.overrides);
    world->RunFrames(30);  // settle on the ground
    const glm::vec3 start = player->transform().position();
    Push(c.pushPixels);
    RunSeconds(1.0f);
    EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelStarted) << "the touch on the joystick starts the level";
    ExpectNear(player->transform().position() - start, c.afterOneSecond, 0.02f);
    ExpectNear(player->transform().forward(), glm::normalize(c.afterOneSecond), 0.02f);
}

// A push is measured against 75 px and capped there: 200 px gives the full 5 units a second, while
// 30 / 75 = 0.4 gives 0.4 * 5 = 2. The slow case walks at a third of full speed.
INSTANTIATE_TEST_SUITE_P(
    Stick, PlayerWalk,
    ::testing::Values(WalkCase{"Right", "[]", {200, 0}, {5, 0, 0}},
                      WalkCase{"ScreenDownIsWorldBack", "[]", {0, -200}, {0, 0, -5}},
                      WalkCase{"TwoFifthsPush", "[]", {-30, 0}, {-2, 0, 0}},  // 30 of 75 px
                      WalkCase{"Slow", R"([{"type": "PlayerController", "_isSlow": true}])", {200, 0}, {5.0f / 3.0f, 0, 0}}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerControl, AnimatorFollowsTheStickAndTheLegsSwing) {
    BuildLevel();
    Animator* animator = player->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    Transform* leg = player->transform().Find("Model/LeftLeg");
    ASSERT_NE(leg, nullptr);
    world->RunFrames(10);
    EXPECT_FLOAT_EQ(animator->GetFloat("SpeedMultiplier"), 1.0f) << "idle at its own pace";
    const glm::quat legAtRest = leg->localRotation();

    // Forward is a switch, not a measure: half a push (37.5 px) already gives 1, and only
    // SpeedMultiplier carries the 0.5. The 300 px push is capped at 1.
    struct Case {
        float pushPixels;
        float forward;
        float speedMultiplier;
    };
    // 3 of 75 px is a 0.04 push: too little to count as walking, so idle plays at speed 1.
    for (Case c : {Case{3, 0, 1}, Case{37.5f, 1, 0.5f}, Case{300, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "push " << c.pushPixels);
        Push({c.pushPixels, 0});
        world->RunFrames(6);  // the velocity variables follow within 0.05 s
        EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), c.forward);
        EXPECT_FLOAT_EQ(animator->GetFloat("Right"), 0.0f);
        EXPECT_NEAR(animator->GetFloat("SpeedMultiplier"), c.speedMultiplier, 1e-4f);
    }
    world->RunFrames(12);
    // The dot of two unit quaternions is the cosine of half the angle between them, so below 0.999
    // means a turn of more than about 5 degrees. The absolute value is needed because q and -q are
    // the same rotation.
    EXPECT_LT(std::abs(glm::dot(leg->localRotation(), legAtRest)), 0.999f) << "walking swings the legs";
}

TEST_F(PlayerControl, VelocityVariablesChangeAtMostEveryFiftiethOfASecondWhileThePositionMovesEveryFrame) {
    BuildLevel();
    PlayerController* controller = player->PlayerController();
    Push({10, 0});
    world->RunFrames(1);
    int variableChanges = 0, moves = 0;
    for (int frame = 1; frame <= 12; ++frame) {
        const float speedBefore = controller->SpeedMultiplier;
        const float xBefore = player->transform().position().x;
        // Pushes grow from 13 to 46 px, below the 75 px cap, so the strength differs in each frame
        // and a refresh shows up as a change.
        Push({10.0f + 3.0f * static_cast<float>(frame), 0});  // a new push every frame
        world->RunFrames(1);
        if (controller->SpeedMultiplier != speedBefore) ++variableChanges;
        if (player->transform().position().x != xBefore) ++moves;
    }
    EXPECT_EQ(moves, 12);
    // Twelve frames are 0.2 s, or four periods of three frames; where the periods fall against the
    // loop may leave one of them out.
    EXPECT_GE(variableChanges, 3);
    EXPECT_LE(variableChanges, 4) << "12 frames of 1/60 s hold at most four 0.05 s periods";
}

TEST_F(PlayerControl, LiftingTheFingerStopsTheCharacterAndZeroesItsBodyInThatFrame) {
    BuildLevel();
    Rigidbody* body = player->PlayerController()->Rigidbody();
    ASSERT_NE(body, nullptr);
    Push({200, 0});
    world->RunFrames(10);
    // A shove from a zombie while walking: held, the body keeps it.
    body->SetVelocity({3, 0, 2});
    body->SetAngularVelocity({0, 4, 0});
    world->RunFrames(1);
    // The shove outlives a walking frame, so the zeros below come from the lift and not from a
    // controller that clears the body in every frame.
    EXPECT_GT(glm::length(body->velocity()), 1.0f);

    Lift();
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(body->angularVelocity(), glm::vec3(0.0f));
    EXPECT_EQ(InputManager::DeltaVector(), glm::vec2(0.0f));
    const glm::vec3 stoppedAt = player->transform().position();
    world->RunFrames(20);
    ExpectNear(player->transform().position(), stoppedAt, 1e-3f);
}

TEST_F(PlayerControl, BumpsLowerTheSensitivitiesUntilThreeTenthsOfARealSecondAfterTheLast) {
    BuildLevel();
    PlayerController* controller = player->PlayerController();
    EXPECT_FLOAT_EQ(controller->CurrentRotationSensitivity(), 25.0f);
    Time::SetTimeScale(0.0f);  // real time: a paused game still recovers
    controller->SetRotationSensitivitySlowSeq();
    RunSeconds(0.2f);
    // The second bump restarts the wait: at 0.4 s only 0.2 s have passed since it, at 0.55 s it is
    // 0.35 s and the values are back. They drop to a third, not a ninth, so bumps do not add up.
    controller->SetRotationSensitivitySlowSeq();
    RunSeconds(0.2f);
    EXPECT_NEAR(controller->CurrentRotationSensitivity(), 25.0f / 3.0f, 1e-4f) << "0.4 s after the first bump";
    EXPECT_NEAR(controller->CurrentRotationSensitivityEditor(), 5.0f / 3.0f, 1e-4f);
    RunSeconds(0.15f);
    EXPECT_FLOAT_EQ(controller->CurrentRotationSensitivity(), 25.0f);
    EXPECT_FLOAT_EQ(controller->CurrentRotationSensitivityEditor(), 5.0f);
}

TEST_F(PlayerControl, OpeningAnAttackLayerClosesTheOthersAndClampsTheIndex) {
    BuildLevel();
    LoadContext ctx("four layers", world->data());
    auto controller = AnimatorController::ParseText(R"({
        "layers": [ {"name": "Base", "states": [{"name": "Idle"}]},
                    {"name": "Saw", "states": [{"name": "Idle"}]},
                    {"name": "Bow", "states": [{"name": "Idle"}]},
                    {"name": "Minigun", "states": [{"name": "Idle"}]} ] })", ctx);
    ASSERT_TRUE(controller) << (ctx.errors().empty() ? "" : ctx.errors()[0]);
    Animator* animator = player->GetComponent<Animator>();
    animator->SetController(controller);
    PlayerAnimation* animation = player->PlayerAnimation();
    auto weights = [&] {
        std::vector<float> w;
        for (int i = 0; i < animator->layerCount(); ++i) w.push_back(animator->GetLayerWeight(i));
        return w;
    };
    animation->OpenAnimLayer(1);
    struct Case {
        int target;
        std::vector<float> expected;
    };
    // The index is clamped to 0..3: 9 opens layer 3, and -3 falls to the base layer, whose weight
    // stays 1 in all three cases.
    for (const Case& c : {Case{2, {1, 0, 1, 0}}, Case{9, {1, 0, 0, 1}}, Case{-3, {1, 0, 0, 0}}}) {
        // Layer 1 is opened first so that each case has an open attack layer to close.
        animation->OpenAnimLayer(1);
        animation->OpenAnimLayer(c.target);
        EXPECT_EQ(weights(), c.expected) << "target " << c.target;
    }
    animation->OpenAnimLayer(3);
    animation->CloseAllAnimLayers();
    EXPECT_EQ(weights(), (std::vector<float>{1, 0, 0, 0}));
}
