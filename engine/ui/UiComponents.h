#pragma once

namespace engine {

/// Registers the UI folder's designer types; the world calls it once per process.
void RegisterUiComponents();

}  // namespace engine
