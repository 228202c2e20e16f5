/*
 * Maps a haptic pattern to a library name and to a gamepad rumble, then plays both if the player
 * allows haptics. Vibrate is the entry point and reads the settings on every call, so a change
 * counts from the next pattern. The two mapping functions keep no state and must both be extended
 * when a pattern is added.
 */
#include "game/framework/VibrationSystemManager.h"

#include <algorithm>

#include "engine/input/TouchInput.h"
#include "engine/platform/Haptics.h"
#include "game/core/GameSettings.h"

namespace Zanthe::VibrationSystem {

// Returns string literals, so the pointer stays valid and must not be freed.
const char* VibrationSystemManager::PatternName(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Selection: return "Selection";
        case HapticPattern::Success: return "Success";
        case HapticPattern::Warning: return "Warning";
        case HapticPattern::Failure: return "Failure";
        case HapticPattern::LightImpact: return "LightImpact";
        case HapticPattern::MediumImpact: return "MediumImpact";
        case HapticPattern::HeavyImpact: return "HeavyImpact";
        case HapticPattern::RigidImpact: return "RigidImpact";
        case HapticPattern::SoftImpact: return "SoftImpact";
        case HapticPattern::None: break;
    }
    // A pattern without a case also ends here, and Vibrate then skips it, rumble included.
    return "";
}

VibrationSystemManager::Rumble VibrationSystemManager::RumbleOf(HapticPattern pattern) {
    // The low motor carries weight, the high one the buzz: impacts grow in both and in
    // length; success is a bright lift, failure a long heavy shake.
    switch (pattern) {
        case HapticPattern::Selection: return {0.10f, 0.25f, 30};
        case HapticPattern::LightImpact: return {0.25f, 0.30f, 50};
        case HapticPattern::SoftImpact: return {0.35f, 0.15f, 80};
        case HapticPattern::MediumImpact: return {0.55f, 0.45f, 90};
        case HapticPattern::RigidImpact: return {0.45f, 0.85f, 70};
        case HapticPattern::HeavyImpact: return {0.95f, 0.75f, 140};
        case HapticPattern::Success: return {0.30f, 0.70f, 250};
        case HapticPattern::Warning: return {0.60f, 0.50f, 200};
        case HapticPattern::Failure: return {0.90f, 0.60f, 400};
        case HapticPattern::None: break;
    }
    // Zero strength and length, so the result is still well defined for None.
    return {0.0f, 0.0f, 0};
}

void VibrationSystemManager::Vibrate(HapticPattern pattern) {
    const char* name = PatternName(pattern);
    // Tests the first character: an empty name means there is nothing to play.
    if (!*name) return;
    const GameSettings& settings = GameSettings::Current();
    if (!settings.Haptics) return;
    // Gets no strength: the setting scales only the rumble, so at strength 0 this still plays.
    engine::Haptics::Play(name);
    // Keeps the motors within 0 to 1 whatever the setting holds. At 0.5, MediumImpact rumbles at
    // 0.275 low and 0.225 high, still for 90 milliseconds; 1.5 counts as 1.
    const float strength = std::clamp(settings.HapticsStrength, 0.0f, 1.0f);
    const Rumble rumble = RumbleOf(pattern);
    if (strength > 0.0f)
        if (engine::TouchInput* touch = engine::TouchInput::TryInstance())
            touch->Rumble(rumble.lowFrequency * strength, rumble.highFrequency * strength, rumble.milliseconds);
}

}  // namespace Zanthe::VibrationSystem
