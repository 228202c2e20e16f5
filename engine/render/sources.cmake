# Sources of engine/render.
target_sources(hh_engine PRIVATE
  render/DrawList.cpp
  render/GlProgram.cpp
  render/Light.cpp
  render/Material.cpp
  render/MeshRenderer.cpp
  render/PrimitiveMeshes.cpp
  render/Renderer.cpp
  render/RenderComponents.cpp
  render/StbImageWrite.cpp
  render/UiPass.cpp
  render/Window.cpp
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
