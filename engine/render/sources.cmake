# Sources of engine/render.
target_sources(hh_engine_render PRIVATE
  render/Camera.cpp
  render/DrawList.cpp
  render/GlProgram.cpp
  render/Light.cpp
  render/Material.cpp
  render/MeshRenderer.cpp
  render/ParticleSystem.cpp
  render/PrimitiveMeshes.cpp
  render/Renderer.cpp
  render/RenderComponents.cpp
  render/StbImageWrite.cpp
  render/UiPass.cpp
)
