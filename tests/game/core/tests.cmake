target_sources(game_tests PRIVATE
  game/core/SaveStateTests.cpp
  game/core/ScoreManagerTests.cpp
  game/core/SavedRecordTests.cpp
  game/core/LevelFlowTests.cpp
  game/core/CoreDataTests.cpp
  game/core/SceneUtilityTests.cpp
)
target_link_libraries(game_tests PRIVATE SQLite::SQLite3)
