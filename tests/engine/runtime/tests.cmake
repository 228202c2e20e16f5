target_sources(engine_tests PRIVATE
  engine/runtime/FrameOrderTests.cpp
  engine/runtime/WorldTickTests.cpp
)
