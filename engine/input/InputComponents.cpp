/*
 * The registration call has an empty body and adds no types.
 */
#include "engine/input/InputComponents.h"

namespace engine {

void RegisterInputComponents() {}

}  // namespace engine
