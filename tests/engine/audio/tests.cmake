target_sources(engine_tests PRIVATE
  engine/audio/AudioSystemTests.cpp
  engine/audio/VoiceLimiterTests.cpp
)
