/*
 * Drives an on-screen joystick with simulated fingers and checks the direction it reports, where
 * its background and handle sit, and which finger may steer it. The fixture puts an area, a
 * background and a handle on the canvas that UiTest makes. Two tests hand touches straight to the
 * EventSystem through Down, Move and Up, so the direction can be read with no frame in between.
 * The third injects them into TouchInput and steps the world, which also pins the order in which
 * the joystick and gameplay's handlers see a touch.
 */
#include <gtest/gtest.h>

#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::uitest {
namespace {

class UiJoystickTest : public UiTest {
protected:
    void SetUp() override {
        // The whole screen is the area; the background is 200 units (100 px): a 50 px radius.
        RectTransform* area = AddRect(root, "Joystick", {0, 0}, {0, 0});
        // A zero size delta with anchors on opposite corners makes the area as large as the
        // canvas, so the background's offset below counts from the screen centre.
        area->SetAnchors({0, 0}, {1, 1});
        area->gameObject().SetTag("_Joystick");
        background = AddElement<Image>(&area->gameObject(), "Background", {0, -500}, {200, 200})->rectTransform();
        handle = AddElement<Image>(&background->gameObject(), "Handle", {0, 0}, {80, 80})->rectTransform();
        joystick = area->gameObject().AddComponent<FloatingJoystick>();
        joystick->SetBackground(background);
        joystick->SetHandle(handle);
        joystick->SetDeadZone(0.1f);
        joystick->SetHandleRange(0.5f);
        world.RunFrames(1);
    }
    static void ExpectDirection(glm::vec2 actual, glm::vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    }

    RectTransform* background = nullptr;
    RectTransform* handle = nullptr;
    FloatingJoystick* joystick = nullptr;
};

TEST_F(UiJoystickTest, DirectionIsClampedToOneAndZeroInTheDeadZoneAndAfterTheLift) {
    // Kept for the end of the test, when the background must be back here. Half a pixel per unit
    // gives y = 480 - 500 / 2 = 230.
    const glm::vec2 rest = joystick->restingCenter();
    EXPECT_NEAR(rest.x, 270.0f, 1e-3f);
    EXPECT_NEAR(rest.y, 230.0f, 1e-3f);  // 500 units below the centre

    const glm::vec2 down{400.0f, 600.0f};
    Down(down);
    EXPECT_TRUE(joystick->isHeld());
    EXPECT_EQ(world.eventSystem().currentSelectedGameObject(), &joystick->gameObject());
    // The background came to the finger.
    EXPECT_NEAR(background->screenRect().center().x, down.x, 1e-3f);
    EXPECT_NEAR(background->screenRect().center().y, down.y, 1e-3f);

    struct Case {
        glm::vec2 offsetPixels;
        glm::vec2 direction;
    };
    // Offsets count from the touch-down point and are divided by the 50 px radius: 20 / 50 = 0.4.
    // Past the rim only the heading is left: (300, 400) is 500 long and gives (0.6, 0.8). Keep
    // that case last, since the handle checks after the loop read the position it leaves.
    const Case cases[] = {
        {{20, 0}, {0.4f, 0.0f}},
        {{0, -25}, {0.0f, -0.5f}},
        {{4, 0}, {0.0f, 0.0f}},    // inside the dead zone (0.08 < 0.1)
        {{200, 0}, {1.0f, 0.0f}},  // far past the rim
        {{300, 400}, {0.6f, 0.8f}},
    };
    for (const Case& c : cases) {
        Move(down + c.offsetPixels);
        SCOPED_TRACE(testing::Message() << "offset " << c.offsetPixels.x << "," << c.offsetPixels.y);
        ExpectDirection(joystick->Direction(), c.direction);
        EXPECT_LE(glm::length(joystick->Direction()), 1.0f + 1e-5f);
        EXPECT_FLOAT_EQ(joystick->Horizontal(), c.direction.x);
        EXPECT_FLOAT_EQ(joystick->Vertical(), c.direction.y);
    }
    // The handle travels half the background's radius at full tilt: 50 units.
    EXPECT_NEAR(handle->anchoredPosition().x, 30.0f, 1e-3f);
    EXPECT_NEAR(handle->anchoredPosition().y, 40.0f, 1e-3f);

    Up(down + glm::vec2(300, 400));
    // The direction must drop to zero with the lift itself, before another frame runs.
    ExpectDirection(joystick->Direction(), {0, 0});
    EXPECT_FALSE(joystick->isHeld());
    world.RunFrames(1);
    EXPECT_NEAR(background->screenRect().center().x, rest.x, 1e-3f);
    EXPECT_NEAR(background->screenRect().center().y, rest.y, 1e-3f);
    EXPECT_NEAR(glm::length(handle->anchoredPosition()), 0.0f, 1e-4f);
}

TEST_F(UiJoystickTest, OnlyTheFingerThatGrabbedItSteersAndHidingItLetsGo) {
    Down({100, 100}, 0);
    Down({400, 800}, 1);  // a second finger lands on the area too
    Move({400 + 50, 800}, 1);
    ExpectDirection(joystick->Direction(), {0, 0});
    Move({100, 100 + 50}, 0);
    ExpectDirection(joystick->Direction(), {0, 1});
    Up({400 + 50, 800}, 1);
    ExpectDirection(joystick->Direction(), {0, 1});

    joystick->gameObject().SetActive(false);  // the level finished mid-drag
    ExpectDirection(joystick->Direction(), {0, 0});
    joystick->gameObject().SetActive(true);
    // Finger 0 was never lifted, but hiding the joystick ended its hold, so its next move steers
    // nothing.
    Move({100, 100 + 50}, 0);
    ExpectDirection(joystick->Direction(), {0, 0});
    Up({100, 150}, 0);
}

TEST_F(UiJoystickTest, ThroughTheTouchLibraryTheLiftIsSeenBeforeTheLastUpdate) {
    // What gameplay reads in its finger handlers, frame by frame.
    std::vector<std::string> seen;
    TouchInput& touch = world.touch();
    touch.OnFingerDown(this, [&](const Finger&) {
        EventSystem& events = world.eventSystem();
        seen.push_back(std::string("down over ui ") + (events.IsPointerOverUI(0) ? "yes" : "no") + " selected " +
                       (events.currentSelectedGameObject() ? events.currentSelectedGameObject()->tag() : "none"));
    });
    touch.OnFingerUpdate(this, [&](const Finger& f) {
        seen.push_back(std::string(f.isActive ? "update " : "last update ") + std::to_string(joystick->Horizontal()));
    });

    touch.InjectDown(0, {200, 300});
    world.RunFrames(1);
    touch.InjectMove(0, {200 + 100, 300});
    world.RunFrames(1);
    touch.InjectUp(0);
    world.RunFrames(1);
    // The handlers hold a reference to the local `seen`, so they must be gone before it is.
    touch.Unsubscribe(this);

    // The first frame gives two entries, the down and an update at rest. In the last frame the
    // joystick has already been reset when the handler runs, so a handler that needs the final aim
    // has to keep it from an earlier update.
    EXPECT_EQ(seen, (std::vector<std::string>{"down over ui yes selected _Joystick", "update 0.000000", "update 1.000000",
                                              "last update 0.000000"}));
}

}  // namespace
}  // namespace engine::uitest
