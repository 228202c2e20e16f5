target_sources(game_tests PRIVATE
  game/audio/SoundDataTests.cpp
  game/audio/SoundManagerTests.cpp
)
