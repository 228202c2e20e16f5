target_sources(game_tests PRIVATE
  game/framework/InputManagerTests.cpp
  game/framework/PresentationManagerTests.cpp
)
