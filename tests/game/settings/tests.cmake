target_sources(game_tests PRIVATE
  game/settings/SettingsTests.cpp
)
