target_sources(game_tests PRIVATE
  game/e2e/ReplayKeysTests.cpp
  game/e2e/Level1Tests.cpp
  game/e2e/OpenLevelTests.cpp
  game/e2e/RecordingTests.cpp
  game/e2e/DeterminismTests.cpp
  game/e2e/DataToolsTests.cpp
  game/e2e/BadInputTests.cpp
  game/e2e/LevelBoundsTests.cpp
  game/e2e/BalanceReportTests.cpp
  game/e2e/SoundTests.cpp
  game/e2e/EconomyTests.cpp
  game/e2e/LevelCameraTests.cpp
  game/e2e/CampaignTests.cpp
)
# The executable's bot, played in-process.
target_sources(game_tests PRIVATE game/e2e/CombatTests.cpp ${PROJECT_SOURCE_DIR}/app/Autoplay.cpp ${PROJECT_SOURCE_DIR}/app/EconomyBot.cpp
  ${PROJECT_SOURCE_DIR}/app/BalanceReport.cpp ${PROJECT_SOURCE_DIR}/app/SvgPlot.cpp)
# The screenshot test reads the picture back with stb_image (compiled into the engine).
target_include_directories(game_tests SYSTEM PRIVATE ${STB_INCLUDE_DIRS})
