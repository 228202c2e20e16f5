# Sources of game/settings.
target_sources(hh_game PRIVATE
  settings/GameSettingsCodec.cpp
  settings/SettingsComponents.cpp
  settings/SettingsManager.cpp
  settings/UiSettingsOption.cpp
  settings/UiSettingsPanel.cpp
)
