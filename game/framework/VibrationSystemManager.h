#pragma once
#include <cstdint>

namespace Zanthe::VibrationSystem {

/// The device's named haptic patterns.
enum class HapticPattern {
    Selection,
    Success,
    Warning,
    Failure,
    LightImpact,
    MediumImpact,
    HeavyImpact,
    RigidImpact,
    SoftImpact,
    None,
};

/// Plays haptic patterns on the device, and on a gamepad as rumble of matching strength
/// and length; no fallback buzz where there are no haptics. The player's haptics setting
/// switches both off and scales the rumble.
class VibrationSystemManager {
public:
    VibrationSystemManager() = delete;

    /// Motor strengths 0..1 at full haptics strength, and a length.
    struct Rumble {
        float lowFrequency;
        float highFrequency;
        uint32_t milliseconds;
    };

    /// None plays nothing.
    static void Vibrate(HapticPattern pattern);
    static Rumble RumbleOf(HapticPattern pattern);
    /// The haptics library's name of a pattern; empty for None.
    static const char* PatternName(HapticPattern pattern);
};

}  // namespace Zanthe::VibrationSystem
