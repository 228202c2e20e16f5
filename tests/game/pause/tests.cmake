target_sources(game_tests PRIVATE
  game/pause/PauseTests.cpp
  game/pause/UiNavigatorTests.cpp
)
# The pause table builds window events by hand (no SDL_Init needed for that).
target_link_libraries(game_tests PRIVATE SDL2::SDL2)
# The command line's table parses in-process.
target_sources(game_tests PRIVATE ${PROJECT_SOURCE_DIR}/app/CommandLine.cpp)
