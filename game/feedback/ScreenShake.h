#pragma once

namespace engine {
class CameraNoise;
}

/// The player's screen-shake preference applied to the camera's noise. Whoever sets a
/// shake (a bite, a hit, an explosion) writes its gain through SetAmplitudeGain, never
/// straight into the noise, so reduced and off hold for every shake.
class ScreenShake {
public:
    /// 1 for full shake, kReducedScale for reduced, 0 for off.
    static float Scale();
    /// Writes `gain` times Scale() as the noise's amplitude gain.
    static void SetAmplitudeGain(engine::CameraNoise& noise, float gain);

    static constexpr float kReducedScale = 0.35f;
};
