/*
 * Picks one virtual camera per LateUpdate and writes its state to the Camera on the same object,
 * through a blend when the pick has changed. The state written last is kept, since the next blend
 * starts from it. A frame without a Camera or a live virtual camera returns early and leaves blend
 * and state untouched.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/data/Schema.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

VirtualCameraBase* CameraBrain::ChooseLiveCamera() {
    VirtualCameraBase* best = nullptr;
    for (VirtualCameraBase* camera : VirtualCameraBase::allCameras()) {
        if (!camera->isActiveAndEnabled() || camera->parentRig()) continue;
        // The later of two equals replaces the earlier: priorities 5, 10, 10 give the third.
        if (!best || camera->priority() >= best->priority()) best = camera;
    }
    return best;
}

void CameraBrain::LateUpdate() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) {
        if (!_warnedNoCamera) Log::Warning("CameraBrain on '" + gameObject().name() + "' has no Camera on its object");
        _warnedNoCamera = true;
        return;
    }
    const float dt = _ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();

    VirtualCameraBase* live = ChooseLiveCamera();
    if (!live) return;  // nothing to show: the camera keeps its own pose
    if (live != _live.Get() || !_hasLive) {
        VirtualCameraBase* leaving = _live.Get();
        // The first camera has no earlier state to ease from, so it cuts.
        if (_hasLive && _defaultBlend > 0.0f)
            // Mid-blend the state on screen is a mix: leave that, frozen, rather than jump.
            _blend.Start(_current, _blend.active() ? nullptr : leaving, _defaultBlend);
        else
            _blend.Cut();
        _live = live;
        _hasLive = true;
    }

    CameraState target = live->UpdateCameraState(dt);
    // Evaluate adds dt first, so a new 0.5 s blend at dt 0.1 already shows progress 0.2, eased to
    // 0.104.
    _current = _blend.active() ? _blend.Evaluate(target, dt) : target;
    camera->transform().SetPositionAndRotation(_current.position, _current.rotation);
    camera->SetFieldOfView(_current.fieldOfView);
}

void CameraBrain::Describe(SchemaBuilder<CameraBrain> schema) {
    schema.Field("defaultBlend", &CameraBrain::_defaultBlend)
        .Field("ignoreTimeScale", &CameraBrain::_ignoreTimeScale)
        .Check([](const CameraBrain& b, LoadContext& ctx, const std::string& p) {
            // Checks loaded data only; a negative set through SetDefaultBlend cuts, as 0 does.
            if (b._defaultBlend < 0.0f) ctx.Error(p + "/defaultBlend", "must not be negative");
        });
}

}  // namespace engine
