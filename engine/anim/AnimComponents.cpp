/*
 * Makes Animator available to the component registry under its data name.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/data/Schema.h"

namespace engine {

void RegisterAnimComponents() {
    RegisterComponent<Animator>("Animator");
}

}  // namespace engine
