/*
 * Sends injected finger events through a World to an InputManager built from JSON and checks the
 * delta vector it publishes in each mode. An event is injected, the next frame delivers it, the
 * manager or its joystick turns it into a vector, and the tests read that from a static accessor.
 * Since the vector and the level state are static, they outlive the manager and even a test. The
 * tests therefore leave a known value behind before they expect a zero, or compare with the value
 * found at the start.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/LoadContext.h"
#include "engine/input/TouchInput.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/core/LevelManager.h"
#include "game/framework/CheckIsPointerOverTargetUiObject.h"
#include "game/framework/FrameworkComponents.h"
#include "game/framework/InputManager.h"


using namespace engine;

namespace {

// The joystick takes the lower half of the 540 x 960 screen; its disc is 200 canvas
// units wide on a canvas scaled by 0.5, so a full tilt is 50 pixels from where it went down.
constexpr glm::vec2 kDown{270.0f, 240.0f};
// The joystick's area ends at y = 480, and the built tree has no other UI up here, so a finger at
// this point is over nothing.
constexpr glm::vec2 kAboveTheJoystick{270.0f, 800.0f};

// Each test builds its own object tree with Build and drives finger 0 through Down, Move and Up.
class InputManagerTest : public ::testing::Test {
protected:
    // The JSON names its components by type, so the types have to be registered before Build can
    // turn them into objects.
    void SetUp() override { RegisterFrameworkComponents(); }
    void TearDown() override { LevelManager::CurrentLevelState = LevelState::LevelOpened; }

    /// The manager on the root, the joystick on a canvas below it, as a level's data has them.
    InputManager* Build(const nlohmann::json& inputType) {
        auto description = nlohmann::json::parse(R"({"name": "Input",
            "components": [{"type": "InputManager", "_dynamicJoystick": "UI/Joystick"}],
            "children": [{"name": "UI", "components": [{"type": "Canvas"}], "children": [
                {"name": "Joystick", "tag": "_Joystick", "components": [
                    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5]},
                    {"type": "FloatingJoystick", "backgroundSize": 200, "handleRange": 1, "deadZone": 0}]}]}]})");
        // Filled in as JSON so that a test can pass a number or a name; the field reads both.
        description["components"][0]["_inputType"] = inputType;
        LoadContext ctx("input.json", &library);
        GameObject* root = library.BuildObjectTree(description, ctx, "", true);
        // Not an ASSERT, because those return nothing and this function returns a pointer. A
        // failed build gives null, and the caller has to check it.
        EXPECT_TRUE(root) << (ctx.errors().empty() ? "" : ctx.errors().front());
        if (!root) return nullptr;
        world.scenes().AddRoot(root);
        // One frame passes before the manager is handed out, so it is already listening when the
        // first finger goes down.
        world.RunFrames(1);
        return root->GetComponent<InputManager>();
    }

    // Like Move and Up, runs one frame after injecting, so the event has been handled when the
    // call returns. A second frame is needed to see a finger that holds still.
    void Down(glm::vec2 p) {
        world.touch().InjectDown(0, p);
        world.RunFrames(1);
    }
    void Move(glm::vec2 p) {
        world.touch().InjectMove(0, p);
        world.RunFrames(1);
    }
    void Up() {
        world.touch().InjectUp(0);
        world.RunFrames(1);
    }

    World world;
    // The trees here are parsed from text in the tests, so no data directory has to exist behind
    // this name.
    DataLibrary library{"unused"};
};

void ExpectVector(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// One finger path is replayed for the three modes, with play and permission switched off and on
// along the way while the finger stays down.
TEST_F(InputManagerTest, EachModeFeedsItsSourceOnlyWhileTheLevelIsStartedAndInputIsAllowed) {
    struct Case {
        InputType mode;
        glm::vec2 moved;       // the frame the finger moved 30 px right
        glm::vec2 held;        // a frame later, the finger still
        glm::vec2 movedAgain;  // the frame it moved on to 30 right, 40 down of where it went down
    };
    // Drag gives the movement since the last update, so a still finger gives zero. StaticJoystick
    // gives pixels from where the finger went down. DynamicJoystick divides that by the 50 pixels
    // of a full tilt: 30 / 50 = 0.6 and 40 / 50 = 0.8.
    const Case cases[] = {
        {InputType::Drag, {30, 0}, {0, 0}, {0, -50}},  // from where the blocked move left it
        {InputType::StaticJoystick, {30, 0}, {30, 0}, {30, -40}},
        {InputType::DynamicJoystick, {0.6f, 0}, {0.6f, 0}, {0.6f, -0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode));
        InputManager* input = Build(static_cast<int>(c.mode));
        ASSERT_TRUE(input);
        EXPECT_EQ(input->InputType(), c.mode);

        LevelManager::CurrentLevelState = LevelState::LevelStarted;
        Down(kDown);
        EXPECT_TRUE(input->IsTouching());
        Move(kDown + glm::vec2(30, 0));
        ExpectVector(InputManager::DeltaVector(), c.moved);
        // The finger is down but has not moved, which is what tells Drag apart from the two
        // joysticks.
        world.RunFrames(1);
        ExpectVector(InputManager::DeltaVector(), c.held);

        // Outside play every update zeroes it; back in play the next update restores it.
        for (LevelState state : {LevelState::LevelOpened, LevelState::LevelFinished}) {
            LevelManager::CurrentLevelState = state;
            world.RunFrames(1);
            ExpectVector(InputManager::DeltaVector(), {0, 0});
        }
        LevelManager::CurrentLevelState = LevelState::LevelStarted;
        // The joysticks get their value back although the finger did not move, so leaving play
        // blanks the output and not the tracked finger.
        world.RunFrames(1);
        ExpectVector(InputManager::DeltaVector(), c.held);

        input->SetPreventInput(true);
        EXPECT_TRUE(input->PreventInput());
        world.RunFrames(1);
        ExpectVector(InputManager::DeltaVector(), {0, 0});
        // The blocked move still counts as the finger's last position: from y +10 to y -40 is the
        // -50 that Drag reports afterwards.
        Move(kDown + glm::vec2(30, 10));
        ExpectVector(InputManager::DeltaVector(), {0, 0});
        // Set on the field itself; the next update already goes by it.
        input->_preventInput = false;
        Move(kDown + glm::vec2(30, -40));
        ExpectVector(InputManager::DeltaVector(), c.movedAgain);

        Up();
        EXPECT_FALSE(input->IsTouching()) << "the lifted finger's last update";
        // Only this mode is required to return to zero on the lift. For the others the test just
        // asks that the value stays as the lift left it.
        if (c.mode == InputType::DynamicJoystick) ExpectVector(InputManager::DeltaVector(), {0, 0});
        const glm::vec2 afterLift = InputManager::DeltaVector();
        world.RunFrames(2);
        ExpectVector(InputManager::DeltaVector(), afterLift);  // no finger, no update, no change

        // The old manager must be gone before the next mode's is built: two living managers would
        // both write the one static vector.
        Destroy(&input->gameObject());
        world.RunFrames(1);
    }
}

// Before the level starts, both a press and a move have to write zero in every mode.
TEST_F(InputManagerTest, BeforeTheStartNoModeMovesAnything) {
    for (InputType mode : {InputType::Drag, InputType::StaticJoystick, InputType::DynamicJoystick}) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode));
        InputManager* input = Build(static_cast<int>(mode));
        ASSERT_TRUE(input);
        // Leave something behind from play, so zero is a write and not a leftover.
        LevelManager::CurrentLevelState = LevelState::LevelStarted;
        Down(kDown);
        Move(kDown + glm::vec2(20, 20));
        // Checked before the lift, because lifting zeroes the vector in DynamicJoystick mode.
        ASSERT_NE(InputManager::DeltaVector(), glm::vec2(0.0f));
        Up();

        LevelManager::CurrentLevelState = LevelState::LevelOpened;
        // The press alone has to give zero already, before any movement arrives.
        Down(kDown);
        ExpectVector(InputManager::DeltaVector(), {0, 0});
        Move(kDown + glm::vec2(-25, 35));
        ExpectVector(InputManager::DeltaVector(), {0, 0});
        Up();
        Destroy(&input->gameObject());
        world.RunFrames(1);
    }
}

// 7 matches none of the three modes. A number gets through loading where an unknown name is
// refused, so the manager has to cope with it at run time.
TEST_F(InputManagerTest, AnUnknownModeOnlyTracksTouching) {
    InputManager* input = Build(7);
    ASSERT_TRUE(input);
    LevelManager::CurrentLevelState = LevelState::LevelStarted;
    // Compared with the value found here and not with zero, since an earlier test may have left
    // something in the static vector.
    const glm::vec2 before = InputManager::DeltaVector();
    Down(kDown);
    EXPECT_TRUE(input->IsTouching());
    Move(kDown + glm::vec2(17, 23));
    world.RunFrames(1);
    EXPECT_EQ(InputManager::DeltaVector(), before);
    Up();
    EXPECT_FALSE(input->IsTouching());
    EXPECT_EQ(InputManager::DeltaVector(), before);
}

// What is removed on disabling must depend on what was added on enabling, not on the mode the
// field holds by then.
TEST_F(InputManagerTest, DisablingRemovesTheHandlersEvenAfterTheModeChanged) {
    InputManager* input = Build("Drag");
    ASSERT_TRUE(input);
    LevelManager::CurrentLevelState = LevelState::LevelStarted;
    Down(kDown);
    Move(kDown + glm::vec2(10, 0));
    ExpectVector(InputManager::DeltaVector(), {10, 0});

    // The designer field changes while the manager listens; the drag handler must still go.
    const TypeSchema* schema = ComponentRegistry::Instance().FindByType(typeid(InputManager));
    ASSERT_TRUE(schema);
    LoadContext ctx("input.json", &library);
    // Written through the schema, the way data loading does it, so the manager is not told of the
    // change.
    ASSERT_TRUE(schema->FindField("_inputType")->read(input, nlohmann::json("DynamicJoystick"), ctx, "/_inputType"));
    input->SetEnabled(false);
    // A drag handler still listening would report 40 - 10 = 30 here.
    Move(kDown + glm::vec2(40, 0));
    ExpectVector(InputManager::DeltaVector(), {10, 0});
    // The finger is still down and nothing has updated the flag since, so it keeps its last value.
    EXPECT_TRUE(input->IsTouching()) << "a disabled manager hears no updates";

    // The finger is still held while the manager goes. A handler left behind would now be called
    // on a destroyed object.
    Destroy(&input->gameObject());
    world.RunFrames(1);
    Move(kDown + glm::vec2(0, 30));  // fingers after the manager is gone reach nothing
    Up();
    ExpectVector(InputManager::DeltaVector(), {10, 0});
}

TEST_F(InputManagerTest, ModeNamesAreCheckedInData) {
    LoadContext ctx("input.json", &library);
    auto description = nlohmann::json::parse(R"({"name": "Input",
        "components": [{"type": "InputManager", "_inputType": "Sideways"}]})");
    // A bad value fails the whole tree: the result is null and the reason is collected in the
    // context.
    EXPECT_EQ(library.BuildObjectTree(description, ctx, "", true), nullptr);
    ASSERT_FALSE(ctx.errors().empty());
    // The message has to lead to the spot: the file's name, the path inside the JSON and the value
    // that was refused.
    EXPECT_NE(ctx.errors().front().find("input.json: /components/0/_inputType: unknown value \"Sideways\""),
              std::string::npos)
        << ctx.errors().front();
}

// Two conditions have to hold together, UI under the pointer and a selected object with the asked
// tag, and each is broken on its own below.
TEST_F(InputManagerTest, PointerOverTargetNeedsUiUnderThePointerAndASelectionWithTheTag) {
    InputManager* input = Build("DynamicJoystick");
    ASSERT_TRUE(input);
    EXPECT_EQ(CheckIsPointerOverTargetUiObject::UiTargetTag(), "");
    EXPECT_FALSE(CheckIsPointerOverTargetUiObject::IsPointerOverTargetUiObject("_Joystick")) << "no pointer yet";

    Down(kDown);  // on the joystick, which selects it
    EXPECT_TRUE(CheckIsPointerOverTargetUiObject::IsPointerOverTargetUiObject("_Joystick"));
    // Same pointer and same selection as the line before, so only the tag can make this false.
    EXPECT_FALSE(CheckIsPointerOverTargetUiObject::IsPointerOverTargetUiObject("_Button"));
    Up();

    // Over no UI, the selection cleared: false for any tag.
    Down(kAboveTheJoystick);
    EXPECT_FALSE(CheckIsPointerOverTargetUiObject::IsPointerOverTargetUiObject("_Joystick"));
    EXPECT_FALSE(CheckIsPointerOverTargetUiObject::IsPointerOverTargetUiObject(""));
    Up();

    // Selected, but the pointer has gone from the UI.
    Down(kDown);
    Move(kAboveTheJoystick);
    // Proves that moving away keeps the selection, so the false that follows comes from the
    // pointer's position alone.
    ASSERT_TRUE(world.eventSystem().currentSelectedGameObject());
    EXPECT_FALSE(CheckIsPointerOverTargetUiObject::IsPointerOverTargetUiObject("_Joystick"));
    Up();
}

}  // namespace
