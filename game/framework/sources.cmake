# Sources of game/framework.
target_sources(hh_game PRIVATE
  framework/AnimationSystemManager.cpp
  framework/CheckIsPointerOverTargetUiObject.cpp
  framework/ColliderSystemManager.cpp
  framework/FrameworkComponents.cpp
  framework/InputManager.cpp
  framework/ParticleSystemManager.cpp
  framework/RendererSystemManager.cpp
  framework/TriggerSystemManager.cpp
  framework/VibrationSystemManager.cpp
  framework/WorldCanvasSystem.cpp
  framework/ZantheHelperClass.cpp
)
