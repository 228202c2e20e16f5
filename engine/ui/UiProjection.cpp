/*
 * Asks for the main camera afresh on each call; without one, `screen` keeps its old value.
 */
#include "engine/ui/UiProjection.h"

#include "engine/render/Camera.h"

namespace engine {

bool ProjectToScreen(const glm::vec3& world, glm::vec3& screen) {
    if (Camera* camera = Camera::main()) {
        screen = camera->WorldToScreenPoint(world);
        return true;
    }
    return false;
}

}  // namespace engine
