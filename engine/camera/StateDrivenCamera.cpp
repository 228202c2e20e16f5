/*
 * Shows one of several cameras by an animator's state and blends when the pick changes.
 * ComputeState asks ChooseChild for this frame's child, brings that child up to date through
 * UpdateCameraState and passes the result through `_blend`. `_live` remembers the previous pick;
 * only a difference between it and the new one can start a blend.
 */
#include "engine/camera/StateDrivenCamera.h"

#include "engine/anim/Animator.h"
#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

bool Usable(const VirtualCameraBase* camera) { return camera && camera->isActiveAndEnabled(); }

}  // namespace

Animator* StateDrivenCamera::animator() const { return _animator.Get(); }

void StateDrivenCamera::SetAnimator(Animator* animator) { _animator = animator; }

std::string StateDrivenCamera::CurrentStateName() const {
    Animator* animator = _animator.Get();
    return animator ? animator->GetCurrentStateName(_layer) : std::string();
}

// Instructions are tried in list order, so of two for the same state the first with an enabled
// camera wins. A matching instruction whose camera is disabled is passed over, and the default
// camera comes next.
VirtualCameraBase* StateDrivenCamera::ChooseChild() const {
    const std::string state = CurrentStateName();
    if (!state.empty())
        for (const StateCameraInstruction& instruction : _instructions)
            if (instruction.state == state && Usable(instruction.camera.Get())) return instruction.camera.Get();
    if (Usable(_defaultCamera.Get())) return _defaultCamera.Get();
    // The parentRig test leaves cameras below a nested rig to that rig. The nested rig itself can
    // still be picked, because its own search starts at its parent.
    for (VirtualCameraBase* camera : GetComponentsInChildren<VirtualCameraBase>())
        if (camera != this && camera->parentRig() == this && Usable(camera)) return camera;
    return nullptr;
}

CameraState StateDrivenCamera::ComputeState(float dt, bool previousValid) {
    VirtualCameraBase* child = ChooseChild();
    if (!child) {
        _live.Reset();
        _blend.Cut();
        return {transform().position(), transform().rotation(), state().fieldOfView};
    }
    if (child != _live.Get()) {
        VirtualCameraBase* leaving = _live.Get();
        // state() still holds the previous frame's output here, as UpdateCameraState stores the
        // new one after this returns. A change in mid-blend therefore starts from the mixed pose,
        // with no leaving camera handed over.
        if (previousValid && leaving && _defaultBlend > 0.0f)
            _blend.Start(state(), _blend.active() ? nullptr : leaving, _defaultBlend);
        else
            _blend.Cut();
        _live = child;
    } else if (!previousValid) {
        _blend.Cut();
    }
    CameraState target = child->UpdateCameraState(dt);
    return _blend.active() ? _blend.Evaluate(target, dt) : target;
}

void StateCameraInstruction::Describe(SchemaBuilder<StateCameraInstruction> schema) {
    schema.Field("state", &StateCameraInstruction::state)
        .Field("camera", &StateCameraInstruction::camera)
        .Check([](const StateCameraInstruction& i, LoadContext& ctx, const std::string& p) {
            if (i.state.empty()) ctx.Error(p + "/state", "names no animator state");
        });
}

void StateDrivenCamera::Describe(SchemaBuilder<StateDrivenCamera> schema) {
    VirtualCameraBase::Describe(schema.As<VirtualCameraBase>());
    schema.Field("animator", &StateDrivenCamera::_animator)
        .Field("layer", &StateDrivenCamera::_layer)
        .Field("instructions", &StateDrivenCamera::_instructions)
        .Field("defaultCamera", &StateDrivenCamera::_defaultCamera)
        .Field("defaultBlend", &StateDrivenCamera::_defaultBlend)
        .Check([](const StateDrivenCamera& s, LoadContext& ctx, const std::string& p) {
            if (s._layer < 0) ctx.Error(p + "/layer", "must not be negative");
            if (s._defaultBlend < 0.0f) ctx.Error(p + "/defaultBlend", "must not be negative");
        });
}

}  // namespace engine
