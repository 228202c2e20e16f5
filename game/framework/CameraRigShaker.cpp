/*
 * Builds shake routines that step a camera's noise gain down to 0. Each routine keeps its own
 * intensity and time, but the countdown lives in the component, so a routine that begins resets it
 * for those already running.
 */
#include "game/framework/CameraRigShaker.h"

#include <algorithm>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/framework/ScreenShakeScale.h"

namespace Zanthe::CameraSystem {

std::function<bool()> CameraRigShaker::ShakeCamera(engine::VirtualCamera* targetVirtualCamera, float intensity, float time) {
    engine::Ref<engine::CameraNoise> noise =
        targetVirtualCamera ? targetVirtualCamera->GetComponent<engine::CameraNoise>() : nullptr;
    // Captured by value in a mutable lambda, so each routine has its own flag and does its setup
    // on its first step, not when it is created.
    bool begun = false;
    return [this, noise, intensity, time, begun]() mutable {
        engine::CameraNoise* gain = noise.Get();
        if (!gain) return false;
        const float scale = ScreenShakeScale();
        if (!begun) {
            begun = true;
            gain->SetAmplitudeGain(intensity * scale);
            startingIntensity = intensity;
            shakeTimerTotal = time;
            shakeTimer = time;
        }
        // Also ends a routine started with a time of 0, before the division by shakeTimerTotal.
        if (shakeTimer <= 0.0f) return false;
        shakeTimer -= engine::Time::deltaTime();
        // With a time of 2 and 1.5 left, faded is 0.25 and the gain 75% of the scaled intensity.
        // The last step may take the timer below 0; the clamp then holds faded at 1 and the gain
        // at 0.
        const float faded = std::clamp(1.0f - shakeTimer / shakeTimerTotal, 0.0f, 1.0f);
        // The intensity this routine was started with, as the shared timer counts down.
        gain->SetAmplitudeGain(intensity * scale * (1.0f - faded));
        return true;
    };
}

}  // namespace Zanthe::CameraSystem
