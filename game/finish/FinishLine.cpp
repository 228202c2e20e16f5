/*
 * Caches the spline follower, but only on the instance that RegisterAsInstance accepts; otherwise
 * _splinePositioner stays empty.
 */
#include "game/finish/FinishLine.h"

#include "engine/spline/SplineFollower.h"

namespace FinishLineSystem {

void FinishLine::Awake() {
    if (!RegisterAsInstance()) return;
    _splinePositioner = GetComponent<engine::SplineFollower>();
}

}  // namespace FinishLineSystem
