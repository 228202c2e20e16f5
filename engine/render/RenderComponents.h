#pragma once

namespace engine {

/// Registers the drawing folder's designer types; the world calls it once per process.
void RegisterRenderComponents();

}  // namespace engine
