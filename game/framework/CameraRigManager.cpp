/*
 * Gathers the camera rig's parts behind one singleton. The state-driven camera comes from data,
 * while the other three are looked up on the rig's object in Awake, so their accessors return null
 * before that.
 */
#include "game/framework/CameraRigManager.h"

#include "engine/camera/StateDrivenCamera.h"
#include "engine/data/Schema.h"
#include "game/framework/CameraRigShaker.h"
#include "game/framework/CameraZoomController.h"
#include "game/framework/VirtualCameraSetter.h"

namespace Zanthe::CameraSystem {

void CameraRigManager::Awake() {
    // An instance that is not accepted skips the lookup and keeps its three references empty.
    if (!RegisterAsInstance()) return;
    ComponentReferenceSetter();
}

void CameraRigManager::ComponentReferenceSetter() {
    _cameraRigShaker = GetComponent<Zanthe::CameraSystem::CameraRigShaker>();
    _virtualCameraSetter = GetComponent<Zanthe::CameraSystem::VirtualCameraSetter>();
    _cameraZoomController = GetComponent<Zanthe::CameraSystem::CameraZoomController>();
}

void CameraRigManager::Describe(engine::SchemaBuilder<CameraRigManager> schema) {
    // The base's description is applied to the same schema first, then this class adds its own
    // field.
    Singleton<CameraRigManager>::Describe(schema.As<Singleton<CameraRigManager>>());
    schema.Field("_stateDrivenCamera", &CameraRigManager::_stateDrivenCamera);
}

}  // namespace Zanthe::CameraSystem
