#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"

namespace engine {
class StateDrivenCamera;
}

namespace Zanthe::CameraSystem {

class CameraRigShaker;
class VirtualCameraSetter;
class CameraZoomController;

/// The way to the camera rig: the state-driven camera and the shaker, camera setter and
/// zoom controller on its own object.
class CameraRigManager : public Singleton<CameraRigManager> {
public:
    static void Describe(engine::SchemaBuilder<CameraRigManager> schema);
    engine::StateDrivenCamera* StateDrivenCamera() const { return _stateDrivenCamera.Get(); }
    Zanthe::CameraSystem::CameraRigShaker* CameraRigShaker() const { return _cameraRigShaker.Get(); }
    Zanthe::CameraSystem::VirtualCameraSetter* VirtualCameraSetter() const { return _virtualCameraSetter.Get(); }
    Zanthe::CameraSystem::CameraZoomController* CameraZoomController() const { return _cameraZoomController.Get(); }

    /// The singleton's step, then ComponentReferenceSetter.
    void Awake() override;
    /// Takes the shaker, the setter and the zoom controller from its own object.
    void ComponentReferenceSetter();

private:
    engine::Ref<engine::StateDrivenCamera> _stateDrivenCamera;
    engine::Ref<Zanthe::CameraSystem::CameraRigShaker> _cameraRigShaker;
    engine::Ref<Zanthe::CameraSystem::VirtualCameraSetter> _virtualCameraSetter;
    engine::Ref<Zanthe::CameraSystem::CameraZoomController> _cameraZoomController;
};

}  // namespace Zanthe::CameraSystem
