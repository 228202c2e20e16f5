/*
 * Registers the spline record and follower component under the names they are looked up by.
 */
#include "engine/spline/SplineComponents.h"

#include "engine/data/Schema.h"
#include "engine/spline/SplineFollower.h"

namespace engine {

void RegisterSplineComponents() {
    RegisterRecord<SplineMotion>("SplineMotion");
    RegisterComponent<SplineFollower>("SplineFollower");
}

}  // namespace engine
