target_sources(engine_tests PRIVATE
  engine/audio/AudioSystemTests.cpp
  engine/audio/VoiceLimiterTests.cpp
  engine/audio/WavLengthTests.cpp
)
# The length test compares the header's answer with SDL's own decoder.
target_link_libraries(engine_tests PRIVATE SDL2::SDL2)
