#include "engine/runtime/EngineComponents.h"

namespace engine {

void RegisterUiComponents() {}

}  // namespace engine
