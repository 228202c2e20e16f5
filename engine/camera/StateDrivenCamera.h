#pragma once
#include <string>
#include <vector>

#include "engine/data/Describe.h"
#include "engine/camera/CameraBlend.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/scene/Ref.h"

namespace engine {

class Animator;

/// Shows `camera` while the watched animator's layer is in `state`.
struct StateCameraInstruction {
    static void Describe(SchemaBuilder<StateCameraInstruction> schema);
    std::string state;
    Ref<VirtualCameraBase> camera;
};

/// A rig over its child virtual cameras that shows the one bound to the current state
/// of an animator's layer, blending over `defaultBlend` seconds when the state changes.
/// States with no instruction show the default camera (else the first enabled child).
class StateDrivenCamera : public VirtualCameraBase {
public:
    static void Describe(SchemaBuilder<StateDrivenCamera> schema);
    StateDrivenCamera() = default;

    Animator* animator() const;
    void SetAnimator(Animator* animator);
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }
    const std::vector<StateCameraInstruction>& instructions() const { return _instructions; }
    void AddInstruction(std::string state, VirtualCameraBase* camera) {
        _instructions.push_back({std::move(state), camera});
    }
    VirtualCameraBase* defaultCamera() const { return _defaultCamera.Get(); }
    void SetDefaultCamera(VirtualCameraBase* camera) { _defaultCamera = camera; }
    float defaultBlend() const { return _defaultBlend; }
    void SetDefaultBlend(float seconds) { _defaultBlend = seconds; }

    /// The child shown by the last update.
    VirtualCameraBase* liveChild() const { return _live.Get(); }
    bool isBlending() const { return _blend.active(); }
    /// The animator's current state on `layer`; empty without an animator.
    std::string CurrentStateName() const;
    /// The child the current state asks for, or null when none is enabled.
    VirtualCameraBase* ChooseChild() const;

protected:
    CameraState ComputeState(float dt, bool previousValid) override;

private:
    Ref<Animator> _animator;
    int _layer = 0;
    std::vector<StateCameraInstruction> _instructions;
    Ref<VirtualCameraBase> _defaultCamera;
    float _defaultBlend = 0.0f;

    Ref<VirtualCameraBase> _live;
    CameraBlend _blend;
};

}  // namespace engine
