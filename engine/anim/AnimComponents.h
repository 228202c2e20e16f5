#pragma once

namespace engine {

/// Registers the animation folder's designer types; the world calls it once per process.
void RegisterAnimComponents();

}  // namespace engine
