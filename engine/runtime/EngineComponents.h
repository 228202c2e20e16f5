#pragma once

namespace engine {

/// Registers every engine folder's designer types with the ComponentRegistry; the world
/// calls it once per process. Each folder declares its own function in its own header.
void RegisterEngineComponents();

}  // namespace engine
