/*
 * Turns the shake preference into a factor applied when a gain is written; a later change of
 * preference leaves the written gain as it is.
 */
#include "game/feedback/ScreenShake.h"

#include "engine/camera/CameraNoise.h"
#include "game/core/GameSettings.h"

float ScreenShake::Scale() {
    switch (GameSettings::Current().ScreenShake) {
        case ScreenShakeMode::Full: return 1.0f;
        case ScreenShakeMode::Reduced: return kReducedScale;
        case ScreenShakeMode::Off: return 0.0f;
    }
    return 1.0f;
}

void ScreenShake::SetAmplitudeGain(engine::CameraNoise& noise, float gain) { noise.SetAmplitudeGain(gain * Scale()); }
