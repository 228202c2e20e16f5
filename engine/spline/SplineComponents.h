#pragma once

namespace engine {

/// Registers the spline follower's designer types; the world calls it once per process.
void RegisterSplineComponents();

}  // namespace engine
