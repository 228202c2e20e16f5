#include "game/core/Undestroyable.h"

#include "engine/scene/SceneManager.h"

void Undestroyable::Awake() {
    if (_isUndestroyable) engine::DontDestroyOnLoad(&gameObject());
}
