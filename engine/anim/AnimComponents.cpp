#include "engine/runtime/EngineComponents.h"

namespace engine {

void RegisterAnimComponents() {}

}  // namespace engine
