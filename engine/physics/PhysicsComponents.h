#pragma once

namespace engine {

/// Registers the physics folder's designer types; the world calls it once per process.
void RegisterPhysicsComponents();

}  // namespace engine
