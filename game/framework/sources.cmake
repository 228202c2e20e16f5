# Sources of game/framework.
target_sources(hh_game PRIVATE
  framework/AnimationSystemManager.cpp
  framework/CameraRigManager.cpp
  framework/CameraRigShaker.cpp
  framework/CameraShake.cpp
  framework/CameraZoomController.cpp
  framework/CameraZoomZone.cpp
  framework/CharacterControllerBase.cpp
  framework/CharacterControllerJoystick.cpp
  framework/CharacterControllerRunner.cpp
  framework/CheckIsPointerOverTargetUiObject.cpp
  framework/ColliderSystemManager.cpp
  framework/FrameworkComponents.cpp
  framework/InputManager.cpp
  framework/MovementSystemManager.cpp
  framework/ParticleSystemManager.cpp
  framework/RendererSystemManager.cpp
  framework/RotationSystemManager.cpp
  framework/ScreenShakeScale.cpp
  framework/TriggerSystemManager.cpp
  framework/VibrationSystemManager.cpp
  framework/VirtualCameraSetter.cpp
  framework/WorldCanvasSystem.cpp
  framework/ZantheHelperClass.cpp
)
