target_sources(engine_tests PRIVATE
  engine/input/KeyInputTests.cpp
  engine/input/TouchInputTests.cpp
)
# The tests build SDL events by hand (no SDL_Init needed for that).
target_link_libraries(engine_tests PRIVATE SDL2::SDL2)
