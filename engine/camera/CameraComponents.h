#pragma once

namespace engine {

/// Registers the camera rig's designer types; the world calls it once per process.
void RegisterCameraComponents();

}  // namespace engine
