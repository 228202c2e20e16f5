#include "engine/data/Schema.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Text.h"
#include "game/framework/CheckIsPointerOverTargetUiObject.h"
#include "game/framework/InputManager.h"
#include "game/framework/WorldCanvasSystem.h"

using namespace engine;

void RegisterFrameworkComponents() {
    // Modes are numbers in data; one outside the known three is kept and feeds nothing.
    RegisterComponent<InputManager>("InputManager")
        .Field("dontDestroy", &InputManager::dontDestroy)
        .Field("_inputType", &InputManager::_inputType)
        .Field("_dynamicJoystick", &InputManager::_dynamicJoystick)
        .Field("_preventInput", &InputManager::_preventInput);
    RegisterComponent<CheckIsPointerOverTargetUiObject>("CheckIsPointerOverTargetUiObject");
    Zanthe::AbstractSystem::WorldCanvasSystem::RegisterLabelFields(
        RegisterComponent<Zanthe::AbstractSystem::WorldCanvasSystem>("WorldCanvasSystem"));
}
