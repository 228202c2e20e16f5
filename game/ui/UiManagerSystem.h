#pragma once
#include "engine/scene/GameObject.h"
#include "game/core/Singleton.h"

namespace Zanthe::UiSystem {

/// The panel manager on the UI root.
class UiManagerSystem : public Singleton<UiManagerSystem> {
public:
    /// The on-screen joystick, shown while a level is open.
    engine::Ref<engine::GameObject> JoystickUiGO;
};

}  // namespace Zanthe::UiSystem
