#pragma once
#include <functional>

#include <glm/glm.hpp>

namespace engine {

using UiProjectionFunction = std::function<bool(const glm::vec3& world, glm::vec3& screen)>;

/// A world point in screen pixels (x right, y up, z the depth in front of the camera),
/// through the main camera. False when there is no main camera.
bool ProjectToScreen(const glm::vec3& world, glm::vec3& screen);
/// Replaces the main camera's projection (tests, tools); an empty function restores it.
void SetUiProjectionOverride(UiProjectionFunction projection);

}  // namespace engine
