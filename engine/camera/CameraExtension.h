#pragma once
#include "engine/camera/CameraState.h"
#include "engine/scene/Component.h"

namespace engine {

class VirtualCamera;

/// A component on a virtual camera's object that adjusts the camera's state as the
/// pipeline runs (lock an axis, keep a target framed). Derive and override the hook.
class CameraExtension : public Component {
public:
    using Stage = CameraStage;

    /// During the camera brain's LateUpdate, after each stage of the camera's pipeline,
    /// in component order. May change `state`; must not destroy cameras.
    virtual void PostPipelineStage(VirtualCamera& camera, Stage stage, CameraState& state, float dt) = 0;

protected:
    CameraExtension() = default;
};

}  // namespace engine
