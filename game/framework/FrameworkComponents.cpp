#include "game/framework/FrameworkComponents.h"

#include "engine/data/Schema.h"
#include "game/framework/CheckIsPointerOverTargetUiObject.h"
#include "game/framework/InputManager.h"
#include "game/framework/WorldCanvasSystem.h"

using namespace engine;

void RegisterFrameworkComponents() {
    RegisterComponent<InputManager>("InputManager");
    RegisterComponent<CheckIsPointerOverTargetUiObject>("CheckIsPointerOverTargetUiObject");
    RegisterComponent<Zanthe::AbstractSystem::WorldCanvasSystem>("WorldCanvasSystem");
}
