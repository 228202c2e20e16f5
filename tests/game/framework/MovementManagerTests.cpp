/*
 * Checks the managers that move and turn a target with tweens, by starting requests and stepping a
 * World at 60 frames a second. A request goes to the mover or the rotator, Seconds lets time pass,
 * and the test then looks at the target and at the words the completion callbacks left behind.
 * Each manager runs one tween at a time, so a new request ends the one before it. While enabled,
 * both also follow the game's static pause and play events.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/framework/MovementSystemManager.h"
#include "game/framework/RotationSystemManager.h"

using namespace engine;
using Zanthe::AbstractSystem::MovementSystemManager;
using Zanthe::AbstractSystem::RotationSystemManager;

namespace {

// The mover and the rotator share one crate without a body; the physics test gives them another
// target.
class MovementManagers : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = GameObject::Create("Crate");
        target = &go->transform();
        mover = go->AddComponent<MovementSystemManager>();
        mover->SetTargets(nullptr, target);
        rotator = go->AddComponent<RotationSystemManager>();
        rotator->SetTargets(nullptr, target);
        world.RunFrames(1);
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest whole frame, so a product that lands just below a whole
        // number does not lose one. 1.2 s makes 72 frames.
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) world.Frame(1.0f / 60.0f);
    }
    World world;
    Transform* target = nullptr;
    MovementSystemManager* mover = nullptr;
    RotationSystemManager* rotator = nullptr;
    // Each callback appends its own word, so this shows which ones ran, how often and in what
    // order.
    std::string calls;
};

TEST_F(MovementManagers, ANewRequestReplacesTheRunningTweenWhoseCallbackNeverRuns) {
    mover->OnMoveByTransformWithTween({10, 0, 0}, 1.0f, Ease::Linear, 1, LoopType::Restart, false, [&] { calls += "first "; });
    // No frame has run since the first request, so that tween has moved nothing and x must still
    // be 0 at the end.
    mover->OnMoveByTransformWithTween({0, 0, 4}, 1.0f, Ease::Linear, 1, LoopType::Restart, false, [&] { calls += "second "; });
    Seconds(1.2f);
    EXPECT_EQ(calls, "second ");
    EXPECT_NEAR(target->position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(target->position().z, 4.0f, 1e-4f);
    EXPECT_FALSE(mover->MoveTween().IsActive()) << "a finished tween's handle stays, inactive";
    mover->OnPauseTween();  // on a finished tween: nothing
    mover->OnPlayTween();

    // Looping for ever never completes, until a later request kills it where it is.
    mover->OnLocalMoveByTransformWithTween({0, 0, 8}, 0.5f, Ease::Linear, -1, LoopType::Yoyo, false, [&] { calls += "loop "; });
    // 3.25 s is six and a half legs of 0.5 s, so the crate is caught between 4 and 8 and not at an
    // end.
    Seconds(3.25f);
    EXPECT_EQ(calls, "second ");
    const float z = target->position().z;
    // The jump lands on the crate's own z, so only the height changes.
    mover->OnJumpByTransformWithTween({0, 0, z}, 2.0f, 1, 0.5f, Ease::Linear, 1, LoopType::Restart, false, nullptr);
    // Half of the 0.5 s hop, near the top of its height of 2.
    Seconds(0.25f);
    EXPECT_GT(target->position().y, 1.5f) << "on its hop";
    Seconds(0.35f);
    EXPECT_NEAR(target->position().y, 0.0f, 1e-3f) << "landed; an empty callback is skipped";
    EXPECT_EQ(calls, "second ");
}

TEST_F(MovementManagers, TheGamesPauseFreezesTheTweenAndPlayResumesItWithTheTimeLeft) {
    mover->OnMoveByTransformWithTween({10, 0, 0}, 2.0f, Ease::Linear, 1, LoopType::Restart, false, [&] { calls += "moved "; });
    rotator->OnRotateByTransformWithTweenEulerAngle({0, 90, 0}, 2.0f, RotateMode::Fast, Ease::Linear, 1,
                                                   LoopType::Restart, false, [&] { calls += "turned "; });
    Seconds(1.0f);
    GameManager::InvokeOnGamePaused();
    const glm::vec3 held = target->position();
    // Longer than the second that is left, so a tween that kept running would finish and call back
    // here.
    Seconds(3.0f);
    EXPECT_EQ(target->position(), held) << "frozen while paused";
    EXPECT_EQ(calls, "");
    GameManager::InvokeOnGamePlay();
    // 1.0 s + 0.9 s is just short of the 2 s duration; the 0.2 s further on takes it past.
    Seconds(0.9f);
    EXPECT_EQ(calls, "") << "about a second was left";
    Seconds(0.2f);
    EXPECT_EQ(calls, "moved turned ");
    EXPECT_NEAR(target->position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(target->eulerAngles().y, 90.0f, 0.01f);

    // Disabled, a manager no longer follows the game's pause.
    mover->SetEnabled(false);
    // A disabled manager still accepts requests; only its link to the game's events is gone.
    mover->OnMoveByTransformWithTween({0, 0, 0}, 1.0f, Ease::Linear, 1, LoopType::Restart, false, nullptr);
    GameManager::InvokeOnGamePaused();
    // The whole 1 s tween fits between pause and play, so reaching 0 means the pause did not touch
    // it.
    Seconds(1.1f);
    GameManager::InvokeOnGamePlay();
    EXPECT_NEAR(target->position().x, 0.0f, 1e-4f);
}

TEST_F(MovementManagers, SpeedBasedTimingReadsTheDurationAsUnitsOrDegreesASecond) {
    mover->OnMoveByTransformWithTween({10, 0, 0}, 5.0f, Ease::Linear, 1, LoopType::Restart, true, [&] { calls += "moved "; });
    rotator->OnRotateByTransformWithTweenQuaternion(Transform::EulerToQuat({0, 90, 0}), 45.0f, Ease::Linear, 1,
                                                    LoopType::Restart, true, [&] { calls += "turned "; });
    Seconds(1.9f);
    EXPECT_EQ(calls, "");
    // Brings the time to 2.1 s. Read as plain durations, 5 s and 45 s would both still be running.
    Seconds(0.2f);
    EXPECT_EQ(calls, "moved turned ") << "10 units at 5 a second and 90 degrees at 45 a second: 2 s each";
}

TEST_F(MovementManagers, ARigidBodyIsMovedAndTurnedThroughPhysics) {
    GameObject* go = GameObject::Create("Platform");
    auto* body = go->AddComponent<Rigidbody>();
    // Kinematic, so the simulation adds no motion of its own to the tweened one.
    body->SetIsKinematic(true);
    // With no transform given, the body is the only way for the managers to reach the platform.
    mover->SetTargets(body, nullptr);
    rotator->SetTargets(body, nullptr);
    mover->OnMoveByRigidbodyWithTween({0, 0, 6}, 1.0f, Ease::Linear, 1, LoopType::Restart, false, [&] { calls += "moved "; });
    rotator->OnRotateByRigidbodyWithTweenEulerAngle({0, 180, 0}, 1.0f, RotateMode::FastBeyond360, Ease::Linear, 1,
                                                   LoopType::Restart, false, [&] { calls += "turned "; });
    Seconds(1.2f);
    EXPECT_EQ(calls, "moved turned ");
    EXPECT_NEAR(go->transform().position().z, 6.0f, 1e-3f);
    // 180 and -180 are the same heading, so either sign is accepted.
    EXPECT_NEAR(std::abs(go->transform().eulerAngles().y), 180.0f, 0.1f);
}

}  // namespace
