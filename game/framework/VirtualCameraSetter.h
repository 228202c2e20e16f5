#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
}

namespace Zanthe::CameraSystem {

/// Switches the shown virtual camera by firing a trigger on the animator that drives the
/// state-driven camera; its states pick the camera. Data may call "SetAnimatorToVcamChange"
/// with the trigger's name.
class VirtualCameraSetter : public engine::Component {
public:
    engine::Animator* Animator() const { return animator.Get(); }
    void SetAnimatorToVcamChange(const std::string& targetAnimParam);
    void Awake() override;

private:
    engine::Ref<engine::Animator> animator;
};

}  // namespace Zanthe::CameraSystem
