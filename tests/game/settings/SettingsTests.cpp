/*
 * Checks how player settings are encoded, stored, repaired and changed on the settings screen. The
 * codec tests work on text alone; the others boot the game, drive the screen by calls and raised
 * key presses, and read the result from the live settings, the store or the log. Calling Boot
 * again within a test plays the next start of the game. The live settings are one object shared by
 * the whole process, so tests that change them depend on the reset in TearDown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/input/KeyPresses.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "game/GameFixture.h"
#include "game/core/GameSettings.h"
#include "game/core/SaveManager.h"
#include "game/settings/GameSettingsCodec.h"
#include "game/settings/SettingsManager.h"
#include "game/settings/UiSettingsPanel.h"
#include "game/ui/UiManagerSystem.h"

namespace {

// Equality is judged on the encoded form, so a setting takes part in the comparison only once
// Encode writes it.
bool SameSettings(const GameSettings& a, const GameSettings& b) {
    return GameSettingsCodec::Encode(a) == GameSettingsCodec::Encode(b);
}

// Values picked to differ from the defaults, such as music at 0.25 against 1.0 and Muted true
// against false. A value that Decode failed to read would come back as its default and break the
// comparison.
GameSettings Unusual() {
    GameSettings s;
    s.MusicVolume = 0.25f;
    s.EffectsVolume = 0.5f;
    s.Muted = true;
    s.Haptics = false;
    s.HapticsStrength = 0.75f;
    s.ScreenShake = ScreenShakeMode::Off;
    s.DamageFlash = DamageFlashMode::Reduced;
    s.DamageNumbers = false;
    s.Palette = ColourPalette::Tritanopia;
    s.Keys = {"I", "K", "J", "L", "Escape"};
    s.Fullscreen = true;
    return s;
}

}  // namespace

TEST(GameSettingsCodec, EveryValueSurvivesTheRoundTrip) {
    std::vector<std::string> faults;
    EXPECT_TRUE(SameSettings(GameSettingsCodec::Decode(GameSettingsCodec::Encode(Unusual()), faults), Unusual()));
    EXPECT_TRUE(faults.empty());
    // A save from before a setting existed is not damaged: the new one takes its default.
    EXPECT_TRUE(SameSettings(GameSettingsCodec::Decode("{}", faults), GameSettings()));
    // The same list has now passed through both decodes, so an absent setting adds no fault
    // either.
    EXPECT_TRUE(faults.empty());
}

// One setting is damaged per case, beside two sound ones. The damaged one must take its default,
// the sound ones must keep their values, and exactly one fault must name the place.
TEST(GameSettingsCodec, ADamagedValueFallsBackAloneAndIsNamed) {
    struct Case {
        const char* what;
        const char* stored;  // always with EffectsVolume 0.5 and Palette Protanopia beside the fault
        // True when the damaged setting holds its default. The case with a number for Up also
        // checks that the sound Down key in the same object is kept.
        std::function<bool(const GameSettings&)> defaulted;
        // JSON pointer that the fault message must start with, written without the colon that
        // follows it.
        const char* fault;
    };
    const Case cases[] = {
        {"a volume out of range", R"("MusicVolume": 7)", [](const GameSettings& s) { return s.MusicVolume == 1.0f; }, "/MusicVolume"},
        {"a volume of the wrong type", R"("MusicVolume": "loud")", [](const GameSettings& s) { return s.MusicVolume == 1.0f; },
         "/MusicVolume"},
        {"a negative strength", R"("HapticsStrength": -0.5)", [](const GameSettings& s) { return s.HapticsStrength == 1.0f; },
         "/HapticsStrength"},
        {"a switch as text", R"("Muted": "yes")", [](const GameSettings& s) { return !s.Muted; }, "/Muted"},
        {"an unknown mode", R"("ScreenShake": "Wobbly")", [](const GameSettings& s) { return s.ScreenShake == ScreenShakeMode::Full; },
         "/ScreenShake"},
        {"a mode as a number", R"("DamageFlash": 1)", [](const GameSettings& s) { return s.DamageFlash == DamageFlashMode::Full; },
         "/DamageFlash"},
        {"a key that is no name", R"("Keys": {"Up": 5, "Down": "K"})",
         [](const GameSettings& s) { return s.Keys.Up == "W" && s.Keys.Down == "K"; }, "/Keys/Up"},
        {"an empty key", R"("Keys": {"Pause": ""})", [](const GameSettings& s) { return s.Keys.Pause == "P"; }, "/Keys/Pause"},
        {"keys that are no object", R"("Keys": [1, 2])", [](const GameSettings& s) { return s.Keys.Up == "W"; }, "/Keys"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> faults;
        // The fragment is closed into a whole object: the first case gives {"MusicVolume": 7,
        // "EffectsVolume": 0.5, "Palette": "Protanopia"}.
        const GameSettings s =
            GameSettingsCodec::Decode(std::string("{") + c.stored + R"(, "EffectsVolume": 0.5, "Palette": "Protanopia"})", faults);
        EXPECT_TRUE(c.defaulted(s));
        // 0.5 is exact in binary, so plain equality holds. It also differs from the default of
        // 1.0, so a match proves that the stored value was read.
        EXPECT_EQ(s.EffectsVolume, 0.5f) << "the rest is kept";
        EXPECT_EQ(s.Palette, ColourPalette::Protanopia) << "the rest is kept";
        // Stops the test here if the count is wrong, because the next check reads the first entry.
        ASSERT_EQ(faults.size(), 1u);
        // Searching backwards from position 0 can match only at the start of the message. The
        // added colon keeps a fault at /Keys/Up from passing for one at /Keys.
        EXPECT_EQ(faults[0].rfind(std::string(c.fault) + ":", 0), 0u) << faults[0];
    }
    std::vector<std::string> faults;
    EXPECT_TRUE(SameSettings(GameSettingsCodec::Decode("{\"MusicVol", faults), GameSettings()));
    EXPECT_EQ(faults.size(), 1u) << "text that is not JSON at all: every default, said once";
}

class SettingsStore : public GameFixture {
protected:
    void TearDown() override {
        GameFixture::TearDown();
        GameSettings::Current() = GameSettings();  // the next test in this process starts as a new player
    }
    // Call it after Boot and at least one frame. EXPECT is used because a gtest ASSERT cannot
    // stand in a function that returns a value.
    UiSettingsPanel& Panel() {
        UiSettingsPanel* panel = UiSettingsPanel::Find();
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // Asks the save manager anew on each call, so a test that boots again does not hold on to a
    // store from the boot before.
    engine::KeyValueStore& Store() { return *SaveManager::Instance()->Store(); }
};

TEST_F(SettingsStore, TheScreenIsNoLongerFoundOnceItIsDestroyed) {
    Boot();
    world->RunFrames(2);
    UiSettingsPanel* panel = UiSettingsPanel::Find();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(UiSettingsPanel::Find(), panel) << "asked again, the same screen";
    // No frame runs between this call and the next check, so Find is asked while the object is
    // marked for removal but not yet gone.
    engine::Destroy(&panel->gameObject());
    EXPECT_EQ(UiSettingsPanel::Find(), nullptr) << "going this frame: no longer the screen";
    world->RunFrames(2);  // the pause and the key navigation ask for it every frame
    EXPECT_EQ(UiSettingsPanel::Find(), nullptr);
}

// Changes five settings on the screen, looks at what was stored, then boots again and expects the
// same settings. The test never asks for a save itself, so each change has to reach the store on
// its own.
TEST_F(SettingsStore, ChangesOnTheScreenAreSavedBesideTheRecordAndComeBackAtTheNextStart) {
    Boot();
    world->RunFrames(2);
    EXPECT_TRUE(SameSettings(GameSettings::Current(), GameSettings())) << "nothing saved yet: the defaults";
    UiSettingsPanel& panel = Panel();
    panel.Open();
    panel.SetValue(SettingsOption::MusicVolume, 0.25f);
    panel.Change(SettingsOption::Mute);
    panel.Change(SettingsOption::Palette);
    panel.Change(SettingsOption::ScreenShake);
    // On a key row this only starts the wait; the binding changes when the key press raised next
    // arrives.
    panel.Change(SettingsOption::KeyUp);
    engine::KeyPresses::Raise("I");
    // Taken as a copy, not a reference, because the live settings are overwritten below and this
    // is what the second start is compared with.
    const GameSettings changed = GameSettings::Current();
    EXPECT_EQ(changed.Keys.Up, "I");

    const std::string stored = Store().Load(SettingsManager::_settingsKey, "");
    // The search text has no space after the colon, so it relies on the settings being stored as
    // compact JSON.
    EXPECT_NE(stored.find("\"Up\":\"I\""), std::string::npos) << stored;
    EXPECT_EQ(Store().Load(SaveManager::_stateKey, "").find("MusicVolume"), std::string::npos)
        << "the settings are never part of the game record";

    // Puts the live settings back to defaults before the second boot. Without this they would
    // still be in memory, and the comparison would pass even if nothing had been loaded.
    GameSettings::Current() = GameSettings();
    Boot();
    world->RunFrames(2);
    EXPECT_TRUE(SameSettings(GameSettings::Current(), changed));
    EXPECT_FLOAT_EQ(world->audio().musicVolume(), 0.25f) << "the volumes reach the mixer";
    EXPECT_TRUE(world->audio().muted());
}

// Three boots: the first provides a store to write the damaged text into, the second reads and
// repairs it, and the third shows that the repair was stored.
TEST_F(SettingsStore, ADamagedStoredValueIsLoggedOnceAndTheRestKept) {
    Boot();
    world->RunFrames(1);
    ASSERT_TRUE(Store().Store(SettingsManager::_settingsKey, R"({"MusicVolume": "loud", "EffectsVolume": 0.25, "Palette": "Tritanopia"})"));
    Boot();
    world->RunFrames(1);
    EXPECT_EQ(GameSettings::Current().MusicVolume, 1.0f);
    EXPECT_EQ(GameSettings::Current().EffectsVolume, 0.25f);
    EXPECT_EQ(GameSettings::Current().Palette, ColourPalette::Tritanopia);
    EXPECT_EQ(log.Count("The saved settings were repaired: /MusicVolume"), 1);
    Boot();
    world->RunFrames(1);
    // The count covers the whole test, so still 1 after the third boot means that this boot found
    // nothing left to repair.
    EXPECT_EQ(log.Count("The saved settings were repaired"), 1) << "the repaired settings were written back";
    EXPECT_EQ(GameSettings::Current().EffectsVolume, 0.25f);
}

TEST_F(SettingsStore, EachRowShowsItsValueAndAKeyRowWaitsForAKey) {
    Boot();
    world->RunFrames(1);
    UiSettingsPanel& panel = Panel();
    panel.Open();
    struct Step {
        SettingsOption option;
        std::vector<const char*> shown;  // before, then after each press
    };
    // Rows start from the defaults and each press moves one value on, wrapping at the end. Screen
    // shake is back at FULL after three presses, damage flash after two, and a volume at 100%
    // wraps to 0% and then goes to 25%.
    const Step steps[] = {
        {SettingsOption::Mute, {"OFF", "ON", "OFF"}},
        {SettingsOption::Haptics, {"ON", "OFF", "ON"}},
        {SettingsOption::DamageNumbers, {"ON", "OFF", "ON"}},
        {SettingsOption::ScreenShake, {"FULL", "REDUCED", "OFF", "FULL"}},
        {SettingsOption::DamageFlash, {"FULL", "REDUCED", "FULL"}},
        {SettingsOption::Palette, {"NORMAL", "DEUTERANOPIA", "PROTANOPIA", "TRITANOPIA", "NORMAL"}},
        {SettingsOption::EffectsVolume, {"100%", "0%", "25%"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(engine::EnumNames<SettingsOption>::names[static_cast<size_t>(step.option)]);
        EXPECT_EQ(UiSettingsPanel::ValueText(step.option), step.shown[0]);
        // Starts at 1 because entry 0 was checked before any press; four texts therefore mean
        // three presses.
        for (size_t i = 1; i < step.shown.size(); ++i) {
            panel.Change(step.option);
            EXPECT_EQ(UiSettingsPanel::ValueText(step.option), step.shown[i]);
        }
    }

    panel.Change(SettingsOption::KeyPause);
    EXPECT_EQ(panel.waitingForKey(), SettingsOption::KeyPause);
    engine::KeyPresses::Raise("Escape");
    EXPECT_FALSE(panel.waitingForKey());
    EXPECT_EQ(GameSettings::Current().Keys.Pause, "P") << "Escape keeps the binding";
    // Up holds W and Down holds S at this point. Binding S to Up swaps the two, so no key ends up
    // on two moves.
    panel.Change(SettingsOption::KeyUp);
    engine::KeyPresses::Raise("S");
    EXPECT_EQ(GameSettings::Current().Keys.Up, "S");
    EXPECT_EQ(GameSettings::Current().Keys.Down, "W") << "a key taken from another move gives it the old one";
    panel.Change(SettingsOption::KeyLeft);
    // Leaving must also end the wait; otherwise the Q raised next would become the key for Left.
    panel.Back();
    engine::KeyPresses::Raise("Q");
    EXPECT_EQ(GameSettings::Current().Keys.Left, "A") << "a screen left while waiting takes no key";
    EXPECT_FALSE(panel.isOpen());
}

// Calls the screen by function name, as a button's data would, and passes the panel it was opened
// from as the argument.
TEST_F(SettingsStore, OpenedByAButtonFromAPanelItHidesThatPanelUntilBack) {
    Boot();
    world->RunFrames(1);
    UiSettingsPanel& panel = Panel();
    engine::GameObject* pause = engine::GameObject::Create("PausePanelStandIn");
    engine::CallArgument from;
    // The kind tells the call which member of the argument to read, so it is set together with the
    // object.
    from.kind = engine::CallArgument::Kind::Object;
    from.object = pause;
    ASSERT_TRUE(panel.gameObject().functions().Call("Open", from)) << "callable while the screen is hidden";
    EXPECT_TRUE(panel.isOpen());
    EXPECT_FALSE(pause->activeSelf());
    // Back gets no argument, so the panel shown again has to be the one remembered from Open.
    ASSERT_TRUE(panel.gameObject().functions().Call("Back"));
    EXPECT_FALSE(panel.isOpen());
    EXPECT_TRUE(pause->activeSelf());
}
