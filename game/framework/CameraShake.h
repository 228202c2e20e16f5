#pragma once
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class VirtualCamera;
}

/// Shakes the virtual camera on its own object: the noise gain jumps to the intensity
/// (scaled by the screen-shake setting) and falls linearly to 0 over the time given,
/// from the next frame on. Reached through the last one created.
class CameraShake : public engine::Component {
public:
    static CameraShake* Instance() { return _instance.Get(); }

    /// A new shake while one runs starts the fade again from the new intensity. Data may
    /// call "ShakeCamera" with the intensity (for one second).
    void ShakeCamera(float intensity, float time);

    void Awake() override;
    void Update() override;

private:
    static inline engine::Ref<CameraShake> _instance;
    engine::Ref<engine::VirtualCamera> virtualCamera;
    float shakeTimer = 0.0f;
    float shakeTimerTotal = 0.0f;
    float startingIntensity = 0.0f;
    int64_t _shakeFrame = -1;  // the fade starts the frame after the shake
};
