#pragma once
#include <cstdint>
#include <vector>

#include "engine/data/Describe.h"
#include "engine/camera/CameraState.h"
#include "engine/scene/Component.h"

namespace engine {

class StateDrivenCamera;

/// Something the camera brain can show: a virtual camera, or a rig that picks one of
/// its child virtual cameras. The brain shows the enabled one of highest priority that
/// no rig above it manages; ties go to the one enabled last.
class VirtualCameraBase : public Component {
public:
    static void Describe(SchemaBuilder<VirtualCameraBase> schema);
    int priority() const { return _priority; }
    void SetPriority(int priority) { _priority = priority; }

    /// Brings the camera up to this frame and returns its state. Called by whoever shows
    /// it (the brain, or a rig above it); later calls in the same frame return the same
    /// state, so a camera shared by two viewers never moves twice.
    const CameraState& UpdateCameraState(float dt);
    /// The state of the last update (its own pose before the first).
    const CameraState& state() const { return _state; }
    /// Forgets the previous frame, so the next update places the camera without damping
    /// (it was not shown, or it was teleported).
    void InvalidatePreviousState() { _previousValid = false; }

    /// The state-driven rig above this camera that picks when it shows, or null.
    StateDrivenCamera* parentRig() const;

    /// Enabled virtual cameras on active objects, in the order they were enabled.
    static const std::vector<VirtualCameraBase*>& allCameras() { return _enabledCameras; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    VirtualCameraBase() = default;
    /// One frame of the camera; `previousValid` is false when damping must not apply.
    virtual CameraState ComputeState(float dt, bool previousValid) = 0;

    int _priority = 10;

private:
    CameraState _state;
    bool _previousValid = false;
    bool _stateInitialised = false;
    int64_t _lastUpdateFrame = -1;

    static inline std::vector<VirtualCameraBase*> _enabledCameras;
};

}  // namespace engine
