#include "engine/runtime/EngineComponents.h"

namespace engine {

void RegisterNavComponents() {}

}  // namespace engine
