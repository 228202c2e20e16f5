#pragma once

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

/// Plays haptic patterns on the device; no fallback buzz where there are no haptics.
class VibrationSystemManager {
public:
    VibrationSystemManager() = delete;

    /// None plays nothing.
    static void Vibrate(HapticPattern pattern);
    /// The haptics library's name of a pattern; empty for None.
    static const char* PatternName(HapticPattern pattern);
};

}  // namespace Zanthe::VibrationSystem
