target_sources(game_tests PRIVATE
  game/ui/UiManagerSystemTests.cpp
  game/ui/UiRootTests.cpp
)
