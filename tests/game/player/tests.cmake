target_sources(game_tests PRIVATE
  game/player/PlayerControllerTests.cpp
  game/player/PlayerHealthTests.cpp
)
