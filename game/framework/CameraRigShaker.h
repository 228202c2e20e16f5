#pragma once
#include <functional>

#include "engine/scene/Component.h"

namespace engine {
class VirtualCamera;
}

namespace Zanthe::CameraSystem {

/// Shakes any virtual camera through its noise, fading the shake out linearly. The timer
/// belongs to the shaker: two shakes at once share it and so end in about half the time.
class CameraRigShaker : public engine::Component {
public:
    /// A routine for StartRoutine: its first step sets the gain to `intensity` (scaled by
    /// the screen-shake setting) and runs the first fade step; each further step, once a
    /// frame, fades the gain towards 0 over `time` seconds and ends at 0. A camera without
    /// noise is not shaken.
    std::function<bool()> ShakeCamera(engine::VirtualCamera* targetVirtualCamera, float intensity, float time);

    float ShakeTimer() const { return shakeTimer; }

private:
    float shakeTimer = 0.0f;
    float shakeTimerTotal = 0.0f;
    float startingIntensity = 0.0f;
};

}  // namespace Zanthe::CameraSystem
