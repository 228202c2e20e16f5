/*
 * Ties the framework's component types to the names that data uses for them. Registrations with
 * Offers also list the functions that a component lets data call by name.
 */
#include "game/framework/FrameworkComponents.h"

#include "engine/data/Schema.h"
#include "game/framework/CameraRigManager.h"
#include "game/framework/CameraRigShaker.h"
#include "game/framework/CameraShake.h"
#include "game/framework/CameraZoomController.h"
#include "game/framework/CameraZoomZone.h"
#include "game/framework/CharacterControllerJoystick.h"
#include "game/framework/CharacterControllerRunner.h"
#include "game/framework/CheckIsPointerOverTargetUiObject.h"
#include "game/framework/InputManager.h"
#include "game/framework/MovementSystemManager.h"
#include "game/framework/RotationSystemManager.h"
#include "game/framework/VirtualCameraSetter.h"
#include "game/framework/WorldCanvasSystem.h"

using namespace engine;

// CharacterControllerBase and ColliderSystemManager have no entry because their pure virtual
// functions keep them from being created; a concrete subclass needs its own.
void RegisterFrameworkComponents() {
    RegisterComponent<InputManager>("InputManager");
    RegisterComponent<CheckIsPointerOverTargetUiObject>("CheckIsPointerOverTargetUiObject");
    RegisterComponent<Zanthe::AbstractSystem::WorldCanvasSystem>("WorldCanvasSystem");
    RegisterComponent<Zanthe::AbstractSystem::MovementSystemManager>("MovementSystemManager");
    RegisterComponent<Zanthe::AbstractSystem::RotationSystemManager>("RotationSystemManager");
    RegisterComponent<CharacterControllerJoystick>("CharacterControllerJoystick");
    RegisterComponent<CharacterControllerRunner>("CharacterControllerRunner");
    RegisterComponent<Zanthe::CameraSystem::CameraRigManager>("CameraRigManager");
    RegisterComponent<Zanthe::CameraSystem::CameraRigShaker>("CameraRigShaker");
    RegisterComponent<Zanthe::CameraSystem::VirtualCameraSetter>("VirtualCameraSetter")
        .Offers("SetAnimatorToVcamChange");
    // The two offered names must match the strings that CameraZoomController::Awake registers its
    // functions under, so a rename has to be made in both places.
    RegisterComponent<Zanthe::CameraSystem::CameraZoomController>("CameraZoomController")
        .Offers("IncreaseZoomLevel")
        .Offers("DecreaseZoomLevel");
    // Offers nothing: the zone works from its trigger callbacks and Update, and calls the zoom
    // controller directly through its reference.
    RegisterComponent<Zanthe::CameraSystem::CameraZoomZone>("CameraZoomZone");
    RegisterComponent<CameraShake>("CameraShake").Offers("ShakeCamera");
}
