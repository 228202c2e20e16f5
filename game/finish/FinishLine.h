#pragma once
#include "engine/spline/SplineFollower.h"
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"


namespace FinishLineSystem {

/// The finish line's marker: the level's one finish line, placed along a path by the
/// spline positioner on its own object.
class FinishLine : public Singleton<FinishLine> {
public:
    engine::SplineFollower* SplinePositioner() const { return _splinePositioner.Get(); }

    /// The singleton's step, then finds the positioner.
    void Awake() override;

private:
    engine::Ref<engine::SplineFollower> _splinePositioner;
};

}  // namespace FinishLineSystem
