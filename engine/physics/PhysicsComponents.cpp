#include "engine/runtime/EngineComponents.h"

namespace engine {

void RegisterPhysicsComponents() {}

}  // namespace engine
