/*
 * Tests the camera helpers on a small world built in code: shake, zoom, switching between cameras
 * and the axis lock. The fixture supplies one virtual camera with a noise component, whose
 * amplitude gain is where a shake becomes visible. Time passes only through RunFrames or direct
 * UpdateCameraState calls, so frame counts translate into exact moments of a fade or tween. The
 * shake strength also depends on a global setting, which is put back after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/data/LoadContext.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameSettings.h"
#include "game/core/LockCameraExtension.h"
#include "game/framework/CameraRigManager.h"
#include "game/framework/CameraRigShaker.h"
#include "game/framework/CameraShake.h"
#include "game/framework/CameraZoomController.h"
#include "game/framework/VirtualCameraSetter.h"

using namespace engine;
using namespace Zanthe::CameraSystem;

namespace {

class CameraSystem : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject* go = GameObject::Create("Game Camera");
        vcam = go->AddComponent<VirtualCamera>();
        noise = go->AddComponent<CameraNoise>();
        // Starts from silence, so that a gain read later comes from the shake under test.
        noise->SetAmplitudeGain(0.0f);
    }
    // The setting is shared by the whole process; left at Off, it would mute shakes in later
    // tests.
    void TearDown() override { GameSettings::Current().ScreenShake = ScreenShakeMode::Full; }
    World world;  // headless: 60 frames a second
    VirtualCamera* vcam = nullptr;
    CameraNoise* noise = nullptr;
};

TEST_F(CameraSystem, CameraShakeJumpsToTheIntensityAndFadesToNothingScaledByTheSetting) {
    auto* shake = vcam->gameObject().AddComponent<CameraShake>();
    EXPECT_EQ(CameraShake::Instance(), shake);
    struct Case {
        ScreenShakeMode mode;
        float scale;
    };
    // The setting scales the intensity: at Reduced a shake of 2 starts at 0.8 and has faded to
    // about 0.4 after half a second.
    for (const Case& c : {Case{ScreenShakeMode::Full, 1.0f}, Case{ScreenShakeMode::Reduced, 0.4f}, Case{ScreenShakeMode::Off, 0.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameSettings::Current().ScreenShake = c.mode;
        shake->ShakeCamera(2.0f, 1.0f);
        EXPECT_FLOAT_EQ(noise->amplitudeGain(), 2.0f * c.scale) << "at once";
        world.RunFrames(30);
        EXPECT_NEAR(noise->amplitudeGain(), 1.0f * c.scale, 0.05f) << "half way";
        // With the 30 frames before it this makes 61, one more than the second the shake lasts, so
        // rounding in the summed frame times cannot leave a remainder.
        world.RunFrames(31);
        EXPECT_FLOAT_EQ(noise->amplitudeGain(), 0.0f) << "done";
        world.RunFrames(10);
        EXPECT_FLOAT_EQ(noise->amplitudeGain(), 0.0f) << "and stays";
    }
    // No time: the gain is set and never fades.
    GameSettings::Current().ScreenShake = ScreenShakeMode::Full;
    shake->ShakeCamera(1.5f, 0.0f);
    world.RunFrames(60);
    EXPECT_FLOAT_EQ(noise->amplitudeGain(), 1.5f);
}

TEST_F(CameraSystem, TheRigShakerFadesItsRoutineAndTwoAtOnceShareOneTimer) {
    GameObject* rig = GameObject::Create("Rig");
    auto* shaker = rig->AddComponent<CameraRigShaker>();
    rig->AddComponent<VirtualCameraSetter>();
    rig->AddComponent<CameraZoomController>();
    auto* manager = rig->AddComponent<CameraRigManager>();
    EXPECT_EQ(manager->CameraRigShaker(), shaker);
    ASSERT_NE(manager->VirtualCameraSetter(), nullptr);
    ASSERT_NE(manager->CameraZoomController(), nullptr);

    GameSettings::Current().ScreenShake = ScreenShakeMode::Reduced;
    // ShakeCamera on the rig shaker only makes the routine; it runs once it is handed to
    // StartRoutine, which carries out the first step at once.
    rig->GetComponent<CameraRigShaker>()->StartRoutine(shaker->ShakeCamera(vcam, 3.0f, 1.0f));
    EXPECT_NEAR(noise->amplitudeGain(), 3.0f * 0.4f, 0.05f) << "the first fade step runs at once";
    world.RunFrames(30);
    EXPECT_NEAR(noise->amplitudeGain(), 1.5f * 0.4f, 0.05f);
    world.RunFrames(40);
    EXPECT_FLOAT_EQ(noise->amplitudeGain(), 0.0f);

    GameSettings::Current().ScreenShake = ScreenShakeMode::Full;
    shaker->StartRoutine(shaker->ShakeCamera(vcam, 2.0f, 1.0f));
    // Both routines count down the same timer, so each frame takes off 2/60 s and a one-second
    // shake is over after about 30 frames instead of 60.
    shaker->StartRoutine(shaker->ShakeCamera(vcam, 2.0f, 1.0f));
    world.RunFrames(31);
    EXPECT_LE(shaker->ShakeTimer(), 0.0f) << "each frame took the frame time twice";
    EXPECT_FLOAT_EQ(noise->amplitudeGain(), 0.0f);

    // A camera without noise is not shaken (and nothing breaks).
    GameObject* plain = GameObject::Create("Plain");
    shaker->StartRoutine(shaker->ShakeCamera(plain->AddComponent<VirtualCamera>(), 2.0f, 1.0f));
    world.RunFrames(2);
}

TEST_F(CameraSystem, ZoomStepsTheGameCameraByADegreeWithin60And90) {
    auto* zoom = GameObject::Create("Zoom")->AddComponent<CameraZoomController>();
    zoom->SetGameVcam(vcam);
    struct Case {
        float from;
        bool increase;
        float expected;
    };
    // Results are held within 60 and 90: 89.5 goes up to 90 and not 90.5, the limits themselves do
    // not move outward, and 40 lands on 60 because 41 is still below the range.
    const Case cases[] = {{75, true, 76}, {75, false, 74}, {90, true, 90}, {60, false, 60}, {89.5f, true, 90}, {40, true, 60}};
    for (const Case& c : cases) {
        vcam->SetFieldOfView(c.from);
        if (c.increase) zoom->IncreaseZoomLevel(vcam);
        else zoom->DecreaseZoomLevel(vcam);
        world.RunFrames(9);
        // Cases that end where they began have no halfway value to see, and the one starting below
        // 60 is checked by its end value only.
        if (c.from != c.expected && c.from >= 60) {
            EXPECT_NE(vcam->fieldOfView(), c.from) << "on its way after 0.15 s from " << c.from;
            EXPECT_NE(vcam->fieldOfView(), c.expected) << "on its way after 0.15 s from " << c.from;
        }
        // Makes 19 frames in all, about 0.32 s, by which time the tween must have landed exactly
        // on its target.
        world.RunFrames(10);
        EXPECT_FLOAT_EQ(vcam->fieldOfView(), c.expected) << "from " << c.from << (c.increase ? " in" : " out");
    }
    // Another camera's value is what the game camera is tweened from.
    auto* other = GameObject::Create("Other")->AddComponent<VirtualCamera>();
    other->SetFieldOfView(70.0f);
    zoom->IncreaseZoomLevel(other);
    world.RunFrames(20);
    // The step is added to the 70 of the camera passed in, but the result goes to the one given to
    // SetGameVcam.
    EXPECT_FLOAT_EQ(vcam->fieldOfView(), 71.0f);
    EXPECT_FLOAT_EQ(other->fieldOfView(), 70.0f);
}

TEST_F(CameraSystem, TheSetterFiresTheTriggerThatSwitchesTheStateDrivenCamera) {
    LoadContext ctx("rig.json", nullptr);
    auto controller = AnimatorController::ParseText(R"({
        "parameters": [{"name": "End", "type": "trigger"}],
        "layers": [{"name": "Base", "states": [{"name": "Game"}, {"name": "End"}],
                    "transitions": [{"from": "any", "to": "End", "conditions": [{"trigger": "End"}]}]}]})",
                                                    ctx);
    ASSERT_TRUE(controller);
    GameObject* rigObject = GameObject::Create("Rig");
    // Keeps the rig inactive while it is put together, so its components first become active with
    // the controller, child cameras and instructions in place.
    rigObject->SetActive(false);
    auto* animator = rigObject->AddComponent<Animator>();
    animator->SetController(controller);
    auto* rig = rigObject->AddComponent<StateDrivenCamera>();
    rig->SetAnimator(animator);
    auto* setter = rigObject->AddComponent<VirtualCameraSetter>();
    auto camera = [&](const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetParent(&rigObject->transform());
        return go->AddComponent<VirtualCamera>();
    };
    VirtualCamera* game = camera("Game Cam");
    VirtualCamera* end = camera("End Cam");
    rig->AddInstruction("Game", game);
    rig->AddInstruction("End", end);
    rigObject->SetActive(true);
    EXPECT_EQ(setter->Animator(), animator);
    // Updates the rig by hand to have a live camera before the switch; otherwise the later change
    // to the end camera would prove nothing.
    rig->UpdateCameraState(1.0f / 60.0f);
    EXPECT_EQ(rig->liveChild(), game);
    ASSERT_TRUE(rigObject->functions().Call("SetAnimatorToVcamChange", CallArgument{CallArgument::Kind::String, 0, "End", {}}));
    // The trigger only asks for the transition; the animator needs frames to enter the End state
    // before the rig can pick the camera that belongs to it.
    world.RunFrames(2);
    rig->UpdateCameraState(1.0f / 60.0f);
    EXPECT_EQ(rig->liveChild(), end);
}

TEST_F(CameraSystem, TheAxisLockHoldsTheCameraAtItsWorldXWhileItFollows) {
    Transform& target = GameObject::Create("Player")->transform();
    vcam->SetFollow(&target);
    vcam->SetFollowOffset({0, 10, -8});
    auto* lock = vcam->gameObject().AddComponent<LockCameraExtension>();
    lock->m_XPosition = 2.0f;
    // The follow offset alone would put the camera at (7, 11, -3), the target plus (0, 10, -8);
    // the lock replaces just the x with 2.
    target.SetPosition({7, 1, 5});
    const CameraState& state = vcam->UpdateCameraState(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(state.position.x, 2.0f);
    EXPECT_FLOAT_EQ(state.position.y, 11.0f) << "y and z still follow";
    EXPECT_FLOAT_EQ(state.position.z, -3.0f);
}

}  // namespace
