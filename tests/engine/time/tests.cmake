target_sources(engine_tests PRIVATE
  engine/time/FixedStepClockTests.cpp
  engine/time/FrameProfileTests.cpp
)
