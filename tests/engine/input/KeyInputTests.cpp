/*
 * Feeds injected keys and hand-made SDL events to KeyInput and compares the events it raises, with
 * no window or device needed. Heard turns what it hears into lines of text, and its Take
 * dispatches before handing them over, so a test compares whole lists. The walking tests watch a
 * TouchInput instead: its finger follows keys injected through KeyInput once TouchInput itself has
 * dispatched, although the two objects are never handed to each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL.h>

#include "engine/input/KeyInput.h"
#include "engine/input/TouchInput.h"

using namespace engine;

namespace {

// Subscribes with its own address as the key, and the handlers capture that address, so the
// destructor has to unsubscribe. Declare it after the KeyInput it listens to, so that it is
// destroyed first.
struct Heard {
    explicit Heard(KeyInput& keys) : _keys(keys) {
        keys.OnKey(this, [this](const KeyEvent& e) {
            log.push_back(std::string(e.device == KeyEvent::Device::Gamepad ? "pad " : "key ") + e.name + (e.down ? " down" : " up"));
        });
        keys.OnFocusLost(this, [this] { log.push_back("focus lost"); });
    }
    ~Heard() { _keys.Unsubscribe(this); }
    // The exchange leaves an empty log behind, so each call returns just what came since the last
    // one.
    std::vector<std::string> Take() {
        _keys.Dispatch();
        return std::exchange(log, {});
    }
    std::vector<std::string> log;

private:
    KeyInput& _keys;
};

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<uint8_t>(id);
    return e;
}

// Axis values run from -32768 to 32767, and on SDL's vertical axes a negative value means up.
SDL_Event Axis(SDL_GameControllerAxis axis, int16_t value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<uint8_t>(axis);
    e.caxis.value = value;
    return e;
}

}  // namespace

TEST(KeyInput, NamesAreSdlsAndUnknownOnesAreRefused) {
    KeyInput keys;
    Heard heard(keys);
    EXPECT_TRUE(keys.InjectKey("p", true)) << "key names are read without regard to case";
    // A release is reported even though no press came before it.
    EXPECT_TRUE(keys.InjectKey("Escape", false));
    EXPECT_TRUE(keys.InjectButton("dpup", true));
    EXPECT_FALSE(keys.InjectKey("NoSuchKey", true));
    EXPECT_FALSE(keys.InjectButton("z", true));
    // "p" comes back as "P", the name SDL gives the key, and the two refused names leave no event.
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"key P down", "key Escape up", "pad dpup down"}));
    EXPECT_TRUE(KeyInput::SameKey("p", "P"));
    EXPECT_FALSE(KeyInput::SameKey("P", "Escape"));
    // An empty name matches nothing, not even another empty name.
    EXPECT_FALSE(KeyInput::SameKey("", ""));
}

// Focus is lost once per loss, only by a window that had it; minimising counts too, once
// until the window comes back.
TEST(KeyInput, FocusLossAndMinimiseAreOneEventEach) {
    KeyInput keys;
    Heard heard(keys);
    keys.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(heard.Take().empty()) << "a window that never had focus loses none";
    keys.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    keys.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    keys.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"focus lost"}));
    // The window had already lost focus, yet minimising still counts. The hidden event that
    // follows adds nothing until the window is restored.
    keys.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    keys.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_HIDDEN));
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"focus lost"}));
    keys.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    keys.HandleSdlEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"focus lost"}));
}

// The stick steps a menu once per push past half way, and again only after it came back.
TEST(KeyInput, TheStickStepsOncePerPush) {
    KeyInput keys;
    Heard heard(keys);
    // 10000 is below half of 32767 and does nothing; 20000 steps; 30000 and 25000 belong to the
    // same push. The stick is released by 5000 at the latest, so 28000 steps again.
    for (int16_t v : {10000, 20000, 30000, 25000, 12000, 5000, 28000}) keys.HandleSdlEvent(Axis(SDL_CONTROLLER_AXIS_LEFTX, v));
    keys.HandleSdlEvent(Axis(SDL_CONTROLLER_AXIS_LEFTY, -30000));
    EXPECT_EQ(heard.Take(), (std::vector<std::string>{"pad stickright down", "pad stickright up", "pad stickright down", "pad stickup down"}));
}

// An injected key walks like a pressed one, and the walking sources can be switched off
// without forgetting what is held.
TEST(KeyInput, AnInjectedKeyWalksUnlessItsSourceIsOff) {
    TouchInput touch(540, 960);
    KeyInput keys;
    touch.SetVirtualFingerOrigin({270, 200});
    keys.InjectKey("W", true);
    touch.Dispatch();
    ASSERT_EQ(touch.activeFingers().size(), 1u);
    EXPECT_GT(touch.activeFingers()[0].screenPosition.y, 200.0f);

    // Switches the keys off and leaves the gamepad on.
    touch.SetVirtualFingerSources(false, true);
    touch.Dispatch();
    EXPECT_TRUE(touch.activeFingers().empty()) << "a menu takes the keys: the finger lifts";
    keys.InjectButton("dpright", true);
    touch.Dispatch();
    ASSERT_EQ(touch.activeFingers().size(), 1u) << "the d-pad still walks";
    EXPECT_GT(touch.activeFingers()[0].screenPosition.x, 270.0f);
    EXPECT_EQ(touch.activeFingers()[0].screenPosition.y, 200.0f) << "W is off";

    // W is not injected again: its held state must have outlasted the switch.
    touch.SetVirtualFingerSources(true, true);
    touch.Dispatch();
    EXPECT_GT(touch.activeFingers()[0].screenPosition.y, 200.0f) << "the W held through the menu walks again";
    keys.Dispatch();
}

TEST(KeyInput, RumbleIsRecordedAndClamped) {
    TouchInput touch(540, 960);
    // Strengths are clamped to the range 0 to 1, so 1.5 becomes 1 and -1 becomes 0; the duration
    // passes through unchanged.
    touch.Rumble(1.5f, -1.0f, 90);
    ASSERT_EQ(touch.rumbles().size(), 1u);
    EXPECT_EQ(touch.rumbles()[0].lowFrequency, 1.0f);
    EXPECT_EQ(touch.rumbles()[0].highFrequency, 0.0f);
    EXPECT_EQ(touch.rumbles()[0].milliseconds, 90u);
}

// Rebound walking keys walk, the old letter no longer does, the arrows always do, and a
// name SDL does not know keeps the keys as they were.
TEST(KeyInput, ReboundWalkingKeysWalk) {
    TouchInput touch(540, 960);
    KeyInput keys;
    touch.SetVirtualFingerOrigin({270, 200});
    touch.SetWalkKeys("I", "K", "J", "L");
    // One unknown name refuses the whole call. Had it fallen back to the default keys, W would
    // walk again below.
    touch.SetWalkKeys("I", "K", "J", "NoSuchKey");
    // Reads the finger before letting go of the key, then dispatches the release so that the next
    // key starts with nothing held.
    auto walksUp = [&](const char* key) {
        keys.InjectKey(key, true);
        touch.Dispatch();
        const bool up = !touch.activeFingers().empty() && touch.activeFingers()[0].screenPosition.y > 200.0f;
        keys.InjectKey(key, false);
        touch.Dispatch();
        keys.Dispatch();
        return up;
    };
    EXPECT_TRUE(walksUp("I"));
    EXPECT_FALSE(walksUp("W"));
    EXPECT_TRUE(walksUp("Up"));
}
