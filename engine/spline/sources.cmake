# Sources of engine/spline: objects placed and moved along smooth paths.
target_sources(hh_engine_spline PRIVATE
  spline/SplineComponents.cpp
  spline/SplineFollower.cpp
)
