#pragma once

namespace engine {

/// Registers the input folder (none yet)'s designer types; the world calls it once per process.
void RegisterInputComponents();

}  // namespace engine
