/*
 * Sends a table of haptic patterns through VibrationSystemManager::Vibrate and compares what
 * reaches two recorders: the rumble list of a local TouchInput and the engine's list of played
 * haptics. The expected numbers come from RumbleOf, so the table holds only pattern, strength and
 * switch. Settings and played haptics are global state, which is why each case sets them anew and
 * the end puts the settings back.
 */
#include <gtest/gtest.h>

#include "engine/input/TouchInput.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "game/core/GameSettings.h"
#include "game/framework/VibrationSystemManager.h"

using namespace Zanthe::VibrationSystem;

// Each pattern rumbles a pad with its own strength and length, scaled by the player's
// haptics strength; haptics off plays neither the pattern nor a rumble.
TEST(Rumble, PatternsRumbleByStrengthAndHapticsOffIsSilent) {
    engine::LogCapture log;
    engine::TouchInput touch(540, 960);
    // A copy, not a reference: the loop writes through Current(), and the last lines need the
    // values from before.
    const GameSettings saved = GameSettings::Current();
    struct Case {
        HapticPattern pattern;
        float strength;
        bool haptics;
    };
    const Case cases[] = {
        {HapticPattern::Selection, 1.0f, true},  {HapticPattern::LightImpact, 1.0f, true}, {HapticPattern::MediumImpact, 1.0f, true},
        {HapticPattern::HeavyImpact, 1.0f, true}, {HapticPattern::Success, 1.0f, true},     {HapticPattern::Failure, 1.0f, true},
        {HapticPattern::MediumImpact, 0.5f, true}, {HapticPattern::MediumImpact, 1.0f, false}, {HapticPattern::None, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(VibrationSystemManager::PatternName(c.pattern));
        GameSettings::Current().Haptics = c.haptics;
        GameSettings::Current().HapticsStrength = c.strength;
        engine::Haptics::Clear();
        // The rumble list grows from case to case, unlike the played list cleared above, so only
        // the difference counts.
        const size_t before = touch.rumbles().size();
        VibrationSystemManager::Vibrate(c.pattern);
        const bool plays = c.haptics && c.pattern != HapticPattern::None;
        ASSERT_EQ(touch.rumbles().size(), before + (plays ? 1 : 0));
        EXPECT_EQ(engine::Haptics::Played().size(), plays ? 1u : 0u);
        if (!plays) continue;
        const auto& r = touch.rumbles().back();
        const auto full = VibrationSystemManager::RumbleOf(c.pattern);
        // MediumImpact at strength 0.5 must give half of both frequencies of RumbleOf, while the
        // milliseconds stay unscaled.
        EXPECT_FLOAT_EQ(r.lowFrequency, full.lowFrequency * c.strength);
        EXPECT_FLOAT_EQ(r.highFrequency, full.highFrequency * c.strength);
        EXPECT_EQ(r.milliseconds, full.milliseconds);
    }
    // Heavier impacts are stronger and longer; a selection is the lightest touch.
    auto weight = [](HapticPattern p) { return VibrationSystemManager::RumbleOf(p).lowFrequency; };
    EXPECT_LT(weight(HapticPattern::Selection), weight(HapticPattern::LightImpact));
    EXPECT_LT(weight(HapticPattern::LightImpact), weight(HapticPattern::MediumImpact));
    EXPECT_LT(weight(HapticPattern::MediumImpact), weight(HapticPattern::HeavyImpact));
    EXPECT_GT(VibrationSystemManager::RumbleOf(HapticPattern::Failure).milliseconds,
              VibrationSystemManager::RumbleOf(HapticPattern::HeavyImpact).milliseconds);
    GameSettings::Current() = saved;
    engine::Haptics::Clear();
}
