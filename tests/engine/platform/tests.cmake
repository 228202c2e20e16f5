target_sources(engine_tests PRIVATE
  engine/platform/PlatformTests.cpp
)
