/*
 * Drives TouchInput with injected fingers, SDL mouse and touch events, keys and a gamepad stick,
 * and checks the fingers that come out. Changes wait until Dispatch, which makes the pointer calls
 * first, in the order the changes came, and then raises finger down, update and up. Recorder
 * writes both kinds into one list, so that order is part of what is compared. The fixture resets
 * the global clock and screen, and its Frame advances time before it dispatches. Positions are in
 * pixels with y growing upwards.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/input/TouchInput.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

std::string Vec(glm::vec2 v) {
    // %g drops trailing zeros, so 100.0f prints as "100" and the expected strings stay short.
    char text[64];
    std::snprintf(text, sizeof text, "(%g,%g)", v.x, v.y);
    return text;
}

// Logs every pointer call and finger event into one list, so a test compares the order once.
class Recorder : public IPointerHandler {
public:
    // Registers in two ways, as the single pointer handler and as a subscriber keyed by its own
    // address. The destructor has to undo both, since the input would otherwise keep calling a
    // dead object.
    explicit Recorder(TouchInput& input) : _input(input) {
        input.SetPointerHandler(this);
        input.OnFingerDown(this, [this](const Finger& f) { log.push_back("down " + Describe(f)); });
        input.OnFingerUpdate(this, [this](const Finger& f) {
            // isActive tells a held finger from one getting its last update, and d is the movement
            // over the whole frame, not over a single change.
            log.push_back("update " + Describe(f) + (f.isActive ? " active" : " lifted") + " d=" + Vec(f.screenDelta));
        });
        input.OnFingerUp(this, [this](const Finger& f) {
            char age[32];
            // Two decimals hide the rounding error that builds up when 0.1f is added frame by
            // frame.
            std::snprintf(age, sizeof age, " age=%.2f", f.age);
            log.push_back("up " + Describe(f) + " since=" + Vec(f.deltaSinceDown) + " from=" + Vec(f.startScreenPosition) + age);
        });
    }
    ~Recorder() override {
        _input.Unsubscribe(this);
        _input.SetPointerHandler(nullptr);
    }
    void OnPointerDown(const Finger& f) override { log.push_back("pointer-down " + Describe(f)); }
    void OnPointerMove(const Finger& f) override { log.push_back("pointer-move " + Describe(f)); }
    void OnPointerUp(const Finger& f) override { log.push_back("pointer-up " + Describe(f)); }

    // Only empties the log; nothing is dispatched here, so call Frame first.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    std::vector<std::string> log;

private:
    static std::string Describe(const Finger& f) { return std::to_string(f.index) + " " + Vec(f.screenPosition); }
    TouchInput& _input;
};

class TouchInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clock and screen are global, so values left by an earlier test would otherwise change
        // ages and scaled deltas.
        Time::Reset();
        Screen::Set(540, 960, 1.0f);
    }
    // Puts the screen back for tests outside this fixture, as one test here sets another size and
    // scale.
    void TearDown() override { Screen::Set(540, 960, 1.0f); }
    void Frame(float seconds = 0.1f) {
        // Time moves first, so the dispatch that follows works with the new frame's clock.
        Time::BeginFrame(seconds);
        input.Dispatch();
    }
    void Push(SDL_Event event) { input.HandleSdlEvent(event); }
    // Sets the scancode and leaves the rest zero, so these tests rely on a key's physical position
    // and not on the letter it types.
    static SDL_Event Key(uint32_t type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        return e;
    }

    TouchInput input{540, 960};
};

TEST_F(TouchInputTest, InjectedFingersGoDownUpdateEveryFrameAndLiftWithOneLastUpdate) {
    Recorder rec(input);
    input.InjectDown(0, {100, 100});
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{
                              "pointer-down 0 (100,100)",
                              "down 0 (100,100)",
                              "update 0 (100,100) active d=(0,0)",
                          }));

    input.InjectMove(0, {110, 100});
    input.InjectMove(0, {115, 105});  // several changes in one frame, in order
    // Both moves get their own pointer call, but the frame has one update: from (100,100) to
    // (115,105) is d=(15,5).
    Frame();
    Frame();  // no movement: still one update
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{
                              "pointer-move 0 (110,100)",
                              "pointer-move 0 (115,105)",
                              "update 0 (115,105) active d=(15,5)",
                              "update 0 (115,105) active d=(0,0)",
                          }));

    input.InjectDown(1, {300, 300});
    input.InjectMove(0, {120, 105});
    input.InjectUp(0);
    // Finger 1 goes down before finger 0 lifts, and the pointer calls keep that order. Finger
    // events are grouped instead: downs, updates of held fingers, then the lifted finger's last
    // update and its up. Finger 0 went down in the first frame and three frames of 0.1 s followed,
    // hence age=0.30; since is (120,105) minus its start (100,100).
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{
                              "pointer-down 1 (300,300)",
                              "pointer-move 0 (120,105)",
                              "pointer-up 0 (120,105)",
                              "down 1 (300,300)",
                              "update 1 (300,300) active d=(0,0)",
                              "update 0 (120,105) lifted d=(5,0)",
                              "up 0 (120,105) since=(20,5) from=(100,100) age=0.30",
                          }));
    ASSERT_EQ(input.activeFingers().size(), 1u);
    EXPECT_EQ(input.activeFingers()[0].index, 1);
}

TEST_F(TouchInputTest, TapWithinOneFrameStillGoesDownAndAReusedIndexWaitsForItsUp) {
    Recorder rec(input);
    input.InjectDown(0, {10, 10});
    input.InjectUp(0);
    // The index is still taken by the tap, whose up has not been raised yet, so this press is held
    // back until the next frame and does not merge with the tap.
    input.InjectDown(0, {50, 50});
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{
                              "pointer-down 0 (10,10)",
                              "pointer-up 0 (10,10)",
                              "down 0 (10,10)",
                              "update 0 (10,10) lifted d=(0,0)",
                              "up 0 (10,10) since=(0,0) from=(10,10) age=0.00",
                          }));
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{
                              "pointer-down 0 (50,50)",
                              "down 0 (50,50)",
                              "update 0 (50,50) active d=(0,0)",
                          }));
    // Changes for a finger that is not down are dropped, not invented.
    input.InjectMove(5, {1, 1});
    input.InjectUp(5);
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{"update 0 (50,50) active d=(0,0)"}));
}

TEST_F(TouchInputTest, HandlersMayUnsubscribeAndSubscribeDuringARaise) {
    std::vector<std::string> log;
    // Only the addresses of these ints matter; each is a distinct subscriber key.
    int keyA = 0, keyB = 0, keyC = 0, keyD = 0;
    bool added = false;
    input.OnFingerUpdate(&keyA, [&](const Finger& f) {
        log.push_back("A " + std::to_string(f.index));
        // A removes itself in the middle of its own call and B before B's turn, so neither may be
        // called again, even within this raise.
        input.Unsubscribe(&keyA);
        input.Unsubscribe(&keyB);
    });
    input.OnFingerUpdate(&keyB, [&](const Finger& f) { log.push_back("B " + std::to_string(f.index)); });
    input.OnFingerUpdate(&keyC, [&](const Finger& f) {
        log.push_back("C " + std::to_string(f.index));
        if (added) return;
        added = true;
        // D joins while finger 0 is being raised. It is not called for that finger but is called
        // for the next one.
        input.OnFingerUpdate(&keyD, [&](const Finger& g) { log.push_back("D " + std::to_string(g.index)); });
    });
    input.InjectDown(0, {1, 1});
    input.InjectDown(1, {2, 2});
    Frame();
    // Finger 0 reaches A and C, with B already gone. Finger 1 reaches C and the newly added D.
    EXPECT_EQ(log, (std::vector<std::string>{"A 0", "C 0", "C 1", "D 1"}));
    input.Unsubscribe(&keyC);
    input.Unsubscribe(&keyD);
}

TEST_F(TouchInputTest, KeysDriveAVirtualFingerFromTheJoystickOrigin) {
    Recorder rec(input);
    input.SetVirtualFingerOrigin({200, 150});
    // A full push puts the finger 100 pixels from the origin.
    input.SetVirtualFingerRange(100);
    EXPECT_FALSE(input.IsPrimaryPointerHeld());

    // The finger first goes down at the origin (200,150) and then moves to (300,150) in the same
    // frame. Its start therefore stays at the origin, which gives a joystick a centre to measure
    // from.
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_D));
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{
                              "pointer-down 0 (200,150)",
                              "pointer-move 0 (300,150)",
                              "down 0 (300,150)",
                              "update 0 (300,150) active d=(100,0)",
                          }));
    ASSERT_EQ(input.activeFingers().size(), 1u);
    EXPECT_TRUE(input.activeFingers()[0].isVirtual);
    EXPECT_EQ(input.activeFingers()[0].startScreenPosition, glm::vec2(200, 150));
    EXPECT_TRUE(input.IsPrimaryPointerHeld());

    // Up arrow and W are the same direction: releasing one of them keeps it held.
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    Push(Key(SDL_KEYUP, SDL_SCANCODE_W));
    Frame();
    ASSERT_EQ(input.activeFingers().size(), 1u);
    const glm::vec2 diagonal = input.activeFingers()[0].screenPosition - glm::vec2(200, 150);
    // Right and up together are scaled back to the range: about 70.7 on each axis, not 100.
    EXPECT_NEAR(glm::length(diagonal), 100.0f, 1e-3f) << "a diagonal is no longer than a straight push";
    EXPECT_NEAR(diagonal.x, diagonal.y, 1e-3f);

    Push(Key(SDL_KEYUP, SDL_SCANCODE_D));
    Push(Key(SDL_KEYUP, SDL_SCANCODE_UP));
    // Throws away the lines of the diagonal frame, so the log holds only the release.
    rec.Take();
    Frame();
    ASSERT_EQ(rec.log.size(), 3u);
    // rfind with position 0 tests whether the line starts with this text. The coordinates are left
    // out because the diagonal is not a round number.
    EXPECT_EQ(rec.log[0].rfind("pointer-up 0", 0), 0u);
    EXPECT_EQ(rec.log[2].rfind("up 0", 0), 0u);
    EXPECT_FALSE(input.IsPrimaryPointerHeld());
    EXPECT_TRUE(input.activeFingers().empty());
}

TEST_F(TouchInputTest, StickPressesPastItsDeadZoneAndLiftsWhenCentred) {
    input.SetVirtualFingerOrigin({200, 150});
    input.SetVirtualFingerRange(100);
    auto axis = [&](uint8_t which, int16_t value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        // The same device id in each event makes them one gamepad.
        e.caxis.which = 3;
        e.caxis.axis = which;
        e.caxis.value = value;
        Push(e);
    };
    // 3000 of 32767 is about 9 percent of the way and must stay inside the dead zone.
    axis(SDL_CONTROLLER_AXIS_LEFTX, 3000);  // resting drift of a worn stick
    Frame();
    EXPECT_TRUE(input.activeFingers().empty());

    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);  // SDL's y points down; ours up
    Frame();
    ASSERT_EQ(input.activeFingers().size(), 1u);
    // Fully down on the stick is 100 pixels below the origin: 150 - 100 = 50.
    EXPECT_EQ(input.activeFingers()[0].screenPosition, glm::vec2(200, 50));
    EXPECT_TRUE(input.IsPrimaryPointerHeld());

    // The stick need not return to exactly 0; a small remainder inside the dead zone lifts the
    // finger too.
    axis(SDL_CONTROLLER_AXIS_LEFTY, 1000);
    Frame();
    EXPECT_TRUE(input.activeFingers().empty());
}

// SDL measures y from the top and gives touches as fractions of the window. In a window 540 by 960
// the click at y 60 becomes 960 - 60 = 900, and the touch at (0.5, 0.25) becomes (270, 720).
TEST_F(TouchInputTest, MouseAndTouchesBecomeFingersInDrawablePixelsWithYUp) {
    Recorder rec(input);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    down.button.y = 60;
    Push(down);
    // SDL can report one press twice, as mouse and as touch, marking the copy with a special id.
    // Taking both would create two fingers for one press, so four events must give two fingers
    // here.
    SDL_Event synthetic = down;  // SDL's copy of a touch as a mouse click
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    Push(synthetic);

    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.touchId = 1;
    touch.tfinger.fingerId = 77;
    touch.tfinger.x = 0.5f;
    touch.tfinger.y = 0.25f;
    Push(touch);
    SDL_Event fromMouse = touch;  // SDL's copy of the mouse as a touch
    fromMouse.tfinger.touchId = SDL_MOUSE_TOUCHID;
    fromMouse.tfinger.fingerId = 0;
    Push(fromMouse);
    Frame();
    EXPECT_EQ(rec.Take(), (std::vector<std::string>{
                              "pointer-down 0 (100,900)",
                              "pointer-down 1 (270,720)",
                              "down 0 (100,900)",
                              "down 1 (270,720)",
                              "update 0 (100,900) active d=(0,0)",
                              "update 1 (270,720) active d=(0,0)",
                          }));

    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    Push(up);
    Frame();
    EXPECT_FALSE(input.IsPrimaryPointerHeld()) << "the mouse (finger 0) lifted; the touch left is finger 1";
    touch.type = SDL_FINGERUP;
    Push(touch);
    Frame();
    EXPECT_TRUE(input.activeFingers().empty());
}

TEST_F(TouchInputTest, ScaledDeltaDividesByTheDpiScale) {
    // Only the global screen changes; the scaled delta takes its factor 2 from there, so (10,-4)
    // becomes (5,-2).
    Screen::Set(1080, 1920, 2.0f);
    std::vector<Finger> updates;
    input.OnFingerUpdate(this, [&](const Finger& f) { updates.push_back(f); });
    input.InjectDown(0, {100, 100});
    Frame();
    input.InjectMove(0, {110, 96});
    Frame();
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[1].screenDelta, glm::vec2(10, -4));
    EXPECT_EQ(updates[1].scaledDelta, glm::vec2(5, -2));
    // The handler writes to a local vector, so it must be gone before the test body ends.
    input.Unsubscribe(this);
}

}  // namespace

TEST_F(TouchInputTest, TheFingerTableIsBoundedAndAFloodIsIgnoredPastIt) {
    // Injected indices outside the table are refused, whatever the source claims.
    for (int bad : {-1, TouchInput::kMaxFingerIndex + 1, 100000}) {
        input.InjectDown(bad, {10, 10});
        input.InjectMove(bad, {20, 20});
    }
    // The highest index itself is valid, so the table has room for kMaxFingerIndex + 1 fingers.
    input.InjectDown(TouchInput::kMaxFingerIndex, {5, 5});
    Frame();
    ASSERT_EQ(input.activeFingers().size(), 1u);
    EXPECT_EQ(input.activeFingers()[0].index, TouchInput::kMaxFingerIndex);
    input.InjectUp(TouchInput::kMaxFingerIndex);
    Frame();

    // A device reporting more touches than the table holds: the extra ones are ignored, and a
    // lift frees its index for the next touch.
    SDL_Event touch{};
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.touchId = 1;
    // 300 distinct ids are more than the table holds, so it fills up and the later ones get no
    // finger.
    for (int id = 0; id < 300; ++id) {
        touch.tfinger.fingerId = id;
        Push(touch);
    }
    Frame();
    EXPECT_EQ(input.activeFingers().size(), static_cast<size_t>(TouchInput::kMaxFingerIndex + 1));
    touch.type = SDL_FINGERUP;
    // Id 7 came early enough to hold a finger. Lifting it frees the one place that id 299, turned
    // away before, can now take.
    touch.tfinger.fingerId = 7;
    Push(touch);
    touch.type = SDL_FINGERDOWN;
    touch.tfinger.fingerId = 299;  // ignored before, held now
    Push(touch);
    Frame();
    // The second frame is needed because a reused index waits until the up of its former finger
    // has been raised.
    Frame();
    EXPECT_EQ(input.activeFingers().size(), static_cast<size_t>(TouchInput::kMaxFingerIndex + 1));

    // Many changes for every finger in one frame still land, each on its own finger.
    Recorder rec(input);
    // Each finger gets 50 moves in one frame. The last round is 49, so finger f must end at (49,
    // f); the index in y would show a move that landed on the wrong finger.
    for (int round = 0; round < 50; ++round)
        for (int f = 0; f <= TouchInput::kMaxFingerIndex; ++f) input.InjectMove(f, {static_cast<float>(round), static_cast<float>(f)});
    Frame();
    for (const Finger& f : input.activeFingers()) EXPECT_EQ(f.screenPosition, glm::vec2(49, f.index));
}
