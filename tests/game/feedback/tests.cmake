target_sources(game_tests PRIVATE
  game/feedback/DamageNumbersTests.cpp
  game/feedback/LevelReadoutTests.cpp
  game/feedback/OffscreenMarkersTests.cpp
)
