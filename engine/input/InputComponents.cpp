#include "engine/runtime/EngineComponents.h"

namespace engine {

void RegisterInputComponents() {}

}  // namespace engine
