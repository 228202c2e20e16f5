/*
 * Runs the joystick and runner character controllers inside a real World and checks what their
 * handlers do to a transform, a rigid body or a spline follower's offsets. The joystick hands its
 * work to a movement and a rotation manager on the same object, while the runner writes to a
 * follower on its own object. The handlers scale by the time of the latest frame, so a frame has
 * to run first, then the input is set, then the handler is called. Level and game state are static
 * and outlive a World, which is why the fixture puts them back after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/TouchInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineFollower.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/framework/CharacterControllerJoystick.h"
#include "game/framework/CharacterControllerRunner.h"
#include "game/framework/MovementSystemManager.h"
#include "game/framework/RotationSystemManager.h"

using namespace engine;
using Zanthe::AbstractSystem::MovementSystemManager;
using Zanthe::AbstractSystem::RotationSystemManager;

namespace {

/// A controller whose designer fields the test sets, as data would.
class TestJoystick : public CharacterControllerJoystick {
public:
    void Configure(::CharacterControlType type, ::CharacterControlSpaceType space) {
        _characterControlType = type;
        _characterControlSpaceType = space;
    }
};

// Base fixture: one character with a body, both managers and the joystick. Tests pick the control
// type afterwards through Configure.
class Controllers : public ::testing::Test {
protected:
    void SetUp() override {
        character = GameObject::Create("Character");
        body = character->AddComponent<Rigidbody>();
        // The tests compare exact vertical speeds, and gravity would change them in the frame that
        // runs before each handler call.
        body->SetUseGravity(false);
        auto* mover = character->AddComponent<MovementSystemManager>();
        auto* rotator = character->AddComponent<RotationSystemManager>();
        // Both managers get the body and the transform together, so the same setup serves
        // Transform and Rigidbody control.
        mover->SetTargets(body, &character->transform());
        rotator->SetTargets(body, &character->transform());
        joystick = character->AddComponent<TestJoystick>();
        joystick->SetManagers(mover, rotator);
        world.RunFrames(1);
    }
    void TearDown() override {
        // These are static, so a LevelStarted or a pause left by one test would otherwise decide
        // whether the next test's handlers act.
        LevelManager::CurrentLevelState = LevelState::LevelOpened;
        GameManager::CurrentGameState = GameState::GamePlay;
    }
    /// A frame of `dt`, then one movement step as an owner would call it.
    void Step(float dt, glm::vec2 input) {
        // The frame must come first: the handler reads its frame time, so in the other order it
        // would scale by the previous frame's dt.
        world.Frame(dt);
        joystick->SetInputVector(input);
        joystick->OnCharacterMovement(Finger{});
    }
    World world;
    GameObject* character = nullptr;
    Rigidbody* body = nullptr;
    TestJoystick* joystick = nullptr;
};

// The lerp factor is 8 x dt, capped at 1: 0.1 s gives 0.8, 0.125 s gives exactly 1, 0.5 s would
// give 4 and is cut to 1, so the character never overshoots the input.
TEST_F(Controllers, TransformControlLerpsTowardsTheFullInputByEightTimesTheFrameTime) {
    joystick->Configure(CharacterControlType::Transform, CharacterControlSpaceType::World);
    struct Case {
        float dt, expectedX;
    };
    for (const Case& c : {Case{0.1f, 0.8f}, Case{0.125f, 1.0f}, Case{0.5f, 1.0f}, Case{0.05f, 0.4f}}) {
        // Back to the origin for each case, so the result is one lerp from 0 to 1 and not a sum of
        // earlier steps.
        character->transform().SetPosition({0, 0, 0});
        Step(c.dt, {1, 0});
        EXPECT_NEAR(character->transform().position().x, c.expectedX, 1e-4f) << "dt " << c.dt;
    }
    // In local space the parent's frame is used.
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({100, 0, 0});
    character->transform().SetParent(&parent->transform(), false);
    character->transform().SetLocalPosition({0, 0, 0});
    joystick->Configure(CharacterControlType::Transform, CharacterControlSpaceType::Local);
    // 0.2 s gives a factor of 1.6, capped at 1, so the whole step is taken. Input y becomes local
    // z, and the world x of 100 comes from the parent alone.
    Step(0.2f, {0, 1});
    EXPECT_NEAR(character->transform().localPosition().z, 1.0f, 1e-4f);
    EXPECT_NEAR(character->transform().position().x, 100.0f, 1e-4f);
}

TEST_F(Controllers, RigidBodyControlInEachOfItsThreeWays) {
    joystick->Configure(CharacterControlType::Rigidbody, CharacterControlSpaceType::World);

    // Velocity (the default way): the vertical speed is normalised with the input, so a
    // falling body with no input falls at exactly the set speed.
    body->SetVelocity({0, -3, 0});
    // (0, -3, 0) has the direction (0, -1, 0), and the set speed of 5 turns that into -5.
    Step(1.0f / 60.0f, {0, 0});
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, -5.0f, 1e-4f);
    body->SetVelocity({0, 0, 0});
    // The length of the push is lost in the normalising: 0.3 becomes 1, then 5.
    Step(1.0f / 60.0f, {0.3f, 0});
    EXPECT_NEAR(body->velocity().x, 5.0f, 1e-4f) << "full speed for any push";
    body->SetVelocity({0, 0, 0});
    // A zero vector has no direction; dividing by its length would put NaN into the body's
    // velocity.
    Step(1.0f / 60.0f, {0, 0});
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f)) << "no input and at rest: stays at rest, never NaN";

    // A physics move by input times the frame time.
    body->SetIsKinematic(true);
    body->SetPosition({0, 0, 0});
    joystick->SetRigidbodyMovementType(CharacterControlRigidbodyMovementType::RigidbodyMovementWithMovePosition);
    // 2 x 0.5 s = 1 unit along x.
    Step(0.5f, {2, 0});
    world.RunFrames(3);  // applied at the next physics step
    EXPECT_NEAR(body->position().x, 1.0f, 1e-3f);

    // Lerping: the target starts at the body and builds on itself by input times dt; the
    // body closes eight times dt of the gap each step.
    body->SetPosition({0, 0, 0});
    joystick->SetRigidbodyMovementType(CharacterControlRigidbodyMovementType::RigidbodyMovementWithLerpingRigidbodyPosition);
    // The target moves to 1 x 0.1 = 0.1, and the body covers 8 x 0.1 = 0.8 of that gap.
    Step(0.1f, {1, 0});
    EXPECT_NEAR(body->position().x, 0.08f, 1e-4f) << "0.8 of the way to 0.1";
    // The target is now 0.2 and the body goes from 0.08 to 0.176. A target measured afresh from
    // the body would be 0.18 and give 0.16, so the two readings can be told apart.
    Step(0.1f, {1, 0});
    EXPECT_NEAR(body->position().x, 0.08f + 0.8f * (0.2f - 0.08f), 1e-4f) << "towards 0.2, not 0.1 past the body";

    // No longer kinematic, so the body has linear and angular velocities of its own for the reset
    // to clear.
    body->SetIsKinematic(false);
    body->SetVelocity({1, 2, 3});
    body->SetAngularVelocity({0, 2, 0});
    joystick->ResetRigidbody(Finger{});
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(body->angularVelocity(), glm::vec3(0.0f));
}

// The fall speed of 8 is far larger than the input of 1, so a facing direction that took it in
// would pitch the character almost straight down.
TEST_F(Controllers, TurningKeepsOnlyTheYawSoAFallingCharacterNeverTilts) {
    body->SetVelocity({0, -8, 0});
    world.Frame(0.5f);  // t = 0.5 s x 10 = 1: the whole way
    joystick->SetInputVector({1, 0});
    joystick->OnCharacterRotation(Finger{});
    const Transform& t = character->transform();
    EXPECT_NEAR(t.up().y, 1.0f, 1e-4f) << "upright";
    EXPECT_NEAR(t.forward().x, 1.0f, 1e-4f) << "faces the input";

    // No input: nothing to face, the character keeps its heading.
    joystick->SetInputVector({0, 0});
    joystick->OnCharacterRotation(Finger{});
    EXPECT_NEAR(t.forward().x, 1.0f, 1e-4f);

    // Part of the way with a smaller step.
    world.Frame(0.05f);
    // 0.05 s x 10 = 0.5, so the heading stops midway between the old +X and the new +Z. The loose
    // bounds only require that both parts are present.
    joystick->SetInputVector({0, 1});
    joystick->OnCharacterRotation(Finger{});
    EXPECT_GT(t.forward().z, 0.1f);
    EXPECT_GT(t.forward().x, 0.1f) << "half-way between +X and +Z";
}

// Adds a runner on a straight spline along z, so sideways movement shows up purely as offset.x.
// State clean-up is inherited from Controllers.
class Runner : public Controllers {
protected:
    void SetUp() override {
        Controllers::SetUp();
        GameObject* go = GameObject::Create("Runner");
        follower = go->AddComponent<SplineFollower>();
        follower->SetPoints({{0, 0, 0}, {0, 0, 100}});
        runner = go->AddComponent<CharacterControllerRunner>();
        runner->SetSplineFollower(follower);
        world.RunFrames(1);
        // The runner's handlers ignore calls unless the level is started, so without this line the
        // offsets would stay at zero.
        LevelManager::CurrentLevelState = LevelState::LevelStarted;
    }
    SplineFollower* follower = nullptr;
    CharacterControllerRunner* runner = nullptr;
};

TEST_F(Runner, TheSidewaysOffsetEasesWithinItsBoundsOnlyDuringPlay) {
    runner->SetBounds(-2.0f, 2.0f, -30.0f, 30.0f);
    runner->SetSensitivities(10.0f, 5.0f);
    // A push of 1 with a sensitivity of 10 reaches beyond the bound, so the goal is the bound at
    // 2: 0.1 x 2 = 0.2 in the first call.
    runner->SetInputVector({1, 0});
    world.Frame(0.1f);
    runner->OnCharacterMovement(Finger{});
    EXPECT_NEAR(follower->motion().offset.x, 0.2f, 1e-4f) << "a tenth (dt) of the way to the bound at 2";
    // No frame runs between the calls, so dt stays 0.1 and each call closes a tenth of what is
    // left. The gap shrinks towards zero without passing the bound.
    for (int i = 0; i < 200; ++i) runner->OnCharacterMovement(Finger{});
    EXPECT_LE(follower->motion().offset.x, 2.0f);
    EXPECT_NEAR(follower->motion().offset.x, 2.0f, 1e-3f);

    // Paused game or an unstarted level: the handlers do nothing.
    const glm::vec2 held = follower->motion().offset;
    runner->SetInputVector({-1, 0});
    // The two conditions are tried one at a time: first paused in a started level, then playing in
    // a level that is only opened.
    GameManager::CurrentGameState = GameState::GamePause;
    runner->OnCharacterMovement(Finger{});
    GameManager::CurrentGameState = GameState::GamePlay;
    LevelManager::CurrentLevelState = LevelState::LevelOpened;
    runner->OnCharacterMovement(Finger{});
    runner->OnCharacterRotation(Finger{});
    EXPECT_EQ(follower->motion().offset, held);
    EXPECT_EQ(follower->motion().rotationOffset.y, 0.0f);

    // It hears the touch library's finger updates itself.
    LevelManager::CurrentLevelState = LevelState::LevelStarted;
    // No handler is called from here on. The input is still (-1, 0), so the finger's updates alone
    // have to push offset and yaw to the negative side.
    world.touch().InjectDown(0, {270, 400});
    world.RunFrames(3);
    world.touch().InjectUp(0);
    world.RunFrames(1);
    EXPECT_LT(follower->motion().offset.x, held.x);
    EXPECT_LT(follower->motion().rotationOffset.y, 0.0f);
}

// Taken literally, 350 to 10 would be a minimum above its maximum. Read as signed angles the range
// is -10 to 10.
TEST_F(Runner, AYawBoundOf350ActsAsMinus10) {
    runner->SetBounds(-2.0f, 2.0f, 350.0f, 10.0f);
    runner->SetSensitivities(1.0f, 100.0f);
    // -1 x 100 asks for far more than the range allows, so the clamped bound is the goal.
    runner->SetInputVector({-1, 0});
    world.Frame(0.2f);  // dt x 10 >= 1: the whole way each step
    runner->OnCharacterRotation(Finger{});
    EXPECT_NEAR(follower->motion().rotationOffset.y, -10.0f, 1e-3f);
    // The factor of 2 is capped at 1, so a single call swings the yaw from -10 to the other bound
    // at 10.
    runner->SetInputVector({1, 0});
    runner->OnCharacterRotation(Finger{});
    EXPECT_NEAR(follower->motion().rotationOffset.y, 10.0f, 1e-3f);
}

}  // namespace
