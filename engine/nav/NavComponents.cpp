/*
 * Hands the surface, obstacle and agent component classes to the component registry, each under a
 * string equal to its class name.
 */
#include "engine/nav/NavComponents.h"

#include "engine/data/Schema.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

void RegisterNavComponents() {
    RegisterComponent<NavMeshSurface>("NavMeshSurface");
    RegisterComponent<NavMeshObstacle>("NavMeshObstacle");
    RegisterComponent<NavMeshAgent>("NavMeshAgent");
}

}  // namespace engine
