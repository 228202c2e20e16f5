# Sources of engine/camera: the virtual-camera rig over render's camera.
target_sources(hh_engine_camera PRIVATE
  camera/CameraBlend.cpp
  camera/CameraBrain.cpp
  camera/CameraComponents.cpp
  camera/CameraConfiner.cpp
  camera/CameraNoise.cpp
  camera/CameraOcclusionFade.cpp
  camera/StateDrivenCamera.cpp
  camera/VirtualCamera.cpp
  camera/VirtualCameraBase.cpp
)
