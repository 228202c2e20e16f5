#include "engine/camera/CameraBlend.h"

namespace engine {

void CameraBlend::Start(const CameraState& from, VirtualCameraBase* fromCamera, float seconds) {
    _from = from;
    _fromCamera = fromCamera;
    _duration = seconds > 0.0f ? seconds : 0.0f;
    _elapsed = 0.0f;
}

CameraState CameraBlend::Evaluate(const CameraState& to, float dt) {
    if (!active()) return to;
    if (VirtualCameraBase* leaving = _fromCamera.Get(); leaving && leaving->isActiveAndEnabled())
        _from = leaving->UpdateCameraState(dt);
    _elapsed += dt;
    float t = progress();
    // Ease in and out: no jolt as the blend leaves one camera or settles on the other.
    return CameraState::Lerp(_from, to, t * t * (3.0f - 2.0f * t));
}

}  // namespace engine
