/*
 * Looks up the main camera once, in Start, then copies its rotation in LateUpdate; without a
 * camera the rotation stays unchanged.
 */
#include "game/core/LookAt.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

void LookAt::Start() { _mainCamera = engine::Camera::main(); }

void LookAt::LateUpdate() {
    if (engine::Camera* camera = _mainCamera.Get()) transform().SetRotation(camera->transform().rotation());
}
