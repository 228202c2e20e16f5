target_sources(engine_tests PRIVATE
  engine/spline/SplineFollowerTests.cpp
)
