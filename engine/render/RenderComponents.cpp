#include "engine/runtime/EngineComponents.h"

namespace engine {

void RegisterRenderComponents() {}

}  // namespace engine
