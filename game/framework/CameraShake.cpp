/*
 * Shakes the camera from a countdown that ShakeCamera starts and Update runs down. The unscaled
 * intensity is stored and the screen-shake scale is read again each time the gain is set, so a
 * changed setting shows during a shake.
 */
#include "game/framework/CameraShake.h"

#include <algorithm>

#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/framework/ScreenShakeScale.h"

namespace {

engine::CameraNoise* NoiseOf(engine::VirtualCamera* camera) {
    return camera ? camera->GetComponent<engine::CameraNoise>() : nullptr;
}

}  // namespace

void CameraShake::Awake() {
    // Each Awake overwrites the shared reference.
    _instance = this;
    virtualCamera = GetComponent<engine::VirtualCamera>();
    gameObject().functions().Register(*this, "ShakeCamera",
                                      [this](const engine::CallArgument& a) { ShakeCamera(a.number, 1.0f); });
}

void CameraShake::ShakeCamera(float intensity, float time) {
    if (engine::CameraNoise* noise = NoiseOf(virtualCamera.Get())) noise->SetAmplitudeGain(intensity * ScreenShakeScale());
    shakeTimerTotal = time;
    startingIntensity = intensity;
    shakeTimer = time;
    _shakeFrame = engine::Time::frameCount();
}

void CameraShake::Update() {
    // Skipping the shake's own frame keeps the full gain for that frame, whether Update runs
    // before or after the call.
    if (shakeTimer <= 0.0f || engine::Time::frameCount() == _shakeFrame) return;
    shakeTimer -= engine::Time::deltaTime();
    // An intensity of 4 over 1 second with 0.25 left gives faded 0.75, so the gain is 1 times the
    // scale.
    const float faded = std::clamp(1.0f - shakeTimer / shakeTimerTotal, 0.0f, 1.0f);
    if (engine::CameraNoise* noise = NoiseOf(virtualCamera.Get()))
        noise->SetAmplitudeGain(startingIntensity * ScreenShakeScale() * (1.0f - faded));
}
