/*
 * Shows the child camera that matches an animator's current state and blends when the choice
 * changes. ComputeState asks ChooseChild on each call, which looks up the state name, and keeps
 * the live child and running blend between calls.
 */
#include "engine/render/StateDrivenCamera.h"

#if __has_include("engine/anim/Animator.h")
#include "engine/anim/Animator.h"
#define HORDEHAUL_HAS_ANIMATOR 1
#endif
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

bool Usable(const VirtualCameraBase* camera) { return camera && camera->isActiveAndEnabled(); }

}  // namespace

std::string StateDrivenCamera::CurrentStateName() const {
    GameObject* object = _animator.Get();
    if (!object) return {};
#ifdef HORDEHAUL_HAS_ANIMATOR
    if (auto* animator = object->GetComponent<Animator>()) return std::string(animator->GetCurrentStateName(_layer));
#endif
    // The flag limits the warning to one per camera; the cast is needed because this method is
    // const.
    if (!_warnedNoAnimator) {
        Log::Warning("StateDrivenCamera '" + gameObject().name() + "': object '" + object->name() + "' has no Animator");
        const_cast<StateDrivenCamera*>(this)->_warnedNoAnimator = true;
    }
    return {};
}

// The first usable instruction for the state wins, then the default camera, then a usable child
// whose rig is this one.
VirtualCameraBase* StateDrivenCamera::ChooseChild() const {
    const std::string state = CurrentStateName();
    if (!state.empty())
        for (const StateCameraInstruction& instruction : _instructions)
            if (instruction.state == state && Usable(instruction.camera.Get())) return instruction.camera.Get();
    if (Usable(_defaultCamera.Get())) return _defaultCamera.Get();
    for (VirtualCameraBase* camera : GetComponentsInChildren<VirtualCameraBase>())
        if (camera != this && camera->parentRig() == this && Usable(camera)) return camera;
    return nullptr;
}

CameraState StateDrivenCamera::ComputeState(float dt, bool previousValid) {
    VirtualCameraBase* child = ChooseChild();
    if (!child) {
        _live.Reset();
        _blend.Cut();
        // With no child, the rig's own transform and last field of view stand in.
        return {transform().position(), transform().rotation(), state().fieldOfView};
    }
    if (child != _live.Get()) {
        VirtualCameraBase* leaving = _live.Get();
        // During a running blend the picture is already a mixture, so the new one starts from the
        // current state without a leaving camera.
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

}  // namespace engine
