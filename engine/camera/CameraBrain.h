#pragma once
#include "engine/data/Describe.h"
#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraState.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class VirtualCameraBase;

/// Sits on the object of a Camera and drives it from the virtual cameras: each
/// LateUpdate, after every other LateUpdate, it brings the live virtual camera up to date
/// and copies its pose and field of view to the Camera, easing over `defaultBlend`
/// seconds when the live camera changes.
class CameraBrain : public Component {
public:
    static void Describe(SchemaBuilder<CameraBrain> schema);
    CameraBrain() = default;

    /// Followed objects move in LateUpdate too; the brain must see where they ended up.
    static constexpr int kExecutionOrder = 10000;
    int ExecutionOrder() const override { return kExecutionOrder; }

    /// The virtual camera the brain would show now: enabled, not managed by a rig, of
    /// highest priority, ties going to the one enabled last. Null when there is none.
    static VirtualCameraBase* ChooseLiveCamera();

    /// The camera shown by the last LateUpdate.
    VirtualCameraBase* activeVirtualCamera() const { return _live.Get(); }
    bool isBlending() const { return _blend.active(); }
    /// What the last LateUpdate gave the Camera.
    const CameraState& currentState() const { return _current; }

    float defaultBlend() const { return _defaultBlend; }
    void SetDefaultBlend(float seconds) { _defaultBlend = seconds; }
    bool ignoreTimeScale() const { return _ignoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { _ignoreTimeScale = ignore; }

    void LateUpdate() override;

private:
    float _defaultBlend = 0.0f;
    bool _ignoreTimeScale = false;

    Ref<VirtualCameraBase> _live;
    bool _hasLive = false;  // tells a destroyed live camera from none at all
    CameraBlend _blend;
    CameraState _current;
    bool _warnedNoCamera = false;
};

}  // namespace engine
