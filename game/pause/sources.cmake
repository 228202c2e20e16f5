# Sources of game/pause.
target_sources(hh_game PRIVATE
  pause/PauseComponents.cpp
  pause/PauseManager.cpp
  pause/UiPausePanel.cpp
  pause/UiNavigator.cpp
)
