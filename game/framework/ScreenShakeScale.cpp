/*
 * Turns the current screen-shake setting into a factor, read afresh on each call.
 */
#include "game/framework/ScreenShakeScale.h"

#include "game/core/GameSettings.h"

float ScreenShakeScale() {
    switch (GameSettings::Current().ScreenShake) {
        case ScreenShakeMode::Full: return 1.0f;
        case ScreenShakeMode::Reduced: return 0.4f;
        case ScreenShakeMode::Off: return 0.0f;
    }
    // A value that matches no case counts as full shake.
    return 1.0f;
}
