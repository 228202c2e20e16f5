# Sources of engine/render.
target_sources(hh_engine PRIVATE
  render/Renderer.cpp
  render/Window.cpp
  render/RenderComponents.cpp
)

# Camera, virtual-camera rig and particles.
target_sources(hh_engine PRIVATE
  render/Camera.cpp
  render/CameraBlend.cpp
  render/CameraBrain.cpp
  render/CameraComponents.cpp
  render/CameraNoise.cpp
  render/ParticleSystem.cpp
  render/StateDrivenCamera.cpp
  render/VirtualCamera.cpp
  render/VirtualCameraBase.cpp
)
