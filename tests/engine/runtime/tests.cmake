target_sources(engine_tests PRIVATE
  engine/runtime/WorldTickTests.cpp
)
