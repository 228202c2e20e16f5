#pragma once
#include <algorithm>

#include "engine/camera/CameraState.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/scene/Ref.h"

namespace engine {

/// A timed ease from one camera state to another. While the camera it leaves is still
/// enabled it keeps moving; once gone, the blend leaves its last state.
class CameraBlend {
public:
    /// `fromCamera` may be null: the blend then leaves `from` as it is.
    void Start(const CameraState& from, VirtualCameraBase* fromCamera, float seconds);
    void Cut() { _duration = 0.0f; }
    bool active() const { return _elapsed < _duration; }
    /// 0 at the start, 1 when done (before easing).
    float progress() const { return _duration > 0.0f ? std::min(_elapsed / _duration, 1.0f) : 1.0f; }

    /// Advances by `dt` and returns the eased mix of the leaving state and `to`.
    CameraState Evaluate(const CameraState& to, float dt);

private:
    CameraState _from;
    Ref<VirtualCameraBase> _fromCamera;
    float _duration = 0.0f;
    float _elapsed = 0.0f;
};

}  // namespace engine
