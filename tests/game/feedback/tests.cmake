target_sources(game_tests PRIVATE
  game/feedback/AccessibilityTests.cpp
  game/feedback/DamageNumbersTests.cpp
  game/feedback/LevelReadoutTests.cpp
  game/feedback/OffscreenMarkersTests.cpp
  game/feedback/TopRowLayoutTests.cpp
)
