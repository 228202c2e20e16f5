# Sources of game/core.
target_sources(hh_game PRIVATE
  core/CoreComponents.cpp
  core/DataFault.cpp
  core/GameManager.cpp
  core/GameSettings.cpp
  core/GameStarter.cpp
  core/LevelManager.cpp
  core/Undestroyable.cpp
  core/LevelReferences.cpp
  core/PlayStats.cpp
  core/PlayerUpgradeSettings.cpp
  core/SaveManager.cpp
  core/SaveState.cpp
  core/SaveStateCodec.cpp
  core/SaveStateRepair.cpp
  core/ScoreManager.cpp
  core/ScoreSettings.cpp
)
