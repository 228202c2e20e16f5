/*
 * Gives each camera at most one computed state per frame and keeps the list of enabled cameras.
 * UpdateCameraState stands in front of the derived class's ComputeState and decides whether the
 * previous pose may still be used for damping.
 */
#include "engine/camera/VirtualCameraBase.h"

#include <algorithm>

#include "engine/data/Schema.h"
#include "engine/camera/StateDrivenCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

const CameraState& VirtualCameraBase::UpdateCameraState(float dt) {
    const int64_t frame = Time::frameCount();
    if (_lastUpdateFrame == frame && _stateInitialised) return _state;
    // A camera skipped for a frame or more left its pose behind: damping from there
    // would sweep across the level.
    if (_lastUpdateFrame != frame - 1) _previousValid = false;
    _state = ComputeState(dt, _previousValid);
    _previousValid = true;
    _stateInitialised = true;
    _lastUpdateFrame = frame;
    return _state;
}

StateDrivenCamera* VirtualCameraBase::parentRig() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponentInParent<StateDrivenCamera>() : nullptr;
}

void VirtualCameraBase::OnEnable() {
    // Erasing first rules out a duplicate entry and puts a camera enabled again at the end, as the
    // latest.
    std::erase(_enabledCameras, this);
    _enabledCameras.push_back(this);
    _previousValid = false;
    if (!_stateInitialised) {
        _state.position = transform().position();
        _state.rotation = transform().rotation();
    }
}

void VirtualCameraBase::OnDisable() { std::erase(_enabledCameras, this); }

void VirtualCameraBase::Describe(SchemaBuilder<VirtualCameraBase> schema) {
    schema.Field("priority", &VirtualCameraBase::_priority);
}

}  // namespace engine
