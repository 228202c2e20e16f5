# Sources of game/core.
target_sources(hh_game PRIVATE
  core/AnimationSettings.cpp
  core/CoreComponents.cpp
  core/DataFault.cpp
  core/EnableHelper.cpp
  core/GameManager.cpp
  core/GameSettings.cpp
  core/GameStarter.cpp
  core/GhostObject.cpp
  core/LevelManager.cpp
  core/LockCameraExtension.cpp
  core/LookAt.cpp
  core/ParticleManager.cpp
  core/Scaler.cpp
  core/TagSettings.cpp
  core/Undestroyable.cpp
  core/VisualGizmoAdder.cpp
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
