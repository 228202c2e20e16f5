target_sources(game_tests PRIVATE
  game/core/SaveStateTests.cpp
  game/core/LevelFlowTests.cpp
  game/core/CoreDataTests.cpp
)
