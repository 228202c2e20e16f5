#pragma once
#include <glm/glm.hpp>

namespace engine {

/// A world point in screen pixels (x right, y up, z the depth in front of the camera),
/// through the main camera. False when there is no main camera.
bool ProjectToScreen(const glm::vec3& world, glm::vec3& screen);

}  // namespace engine
