#pragma once

namespace engine {

/// Registers the navigation folder's designer types; the world calls it once per process.
void RegisterNavComponents();

}  // namespace engine
