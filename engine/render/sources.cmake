# Sources of engine/render.
target_sources(hh_engine PRIVATE
  render/Renderer.cpp
  render/Window.cpp
  render/RenderComponents.cpp
)
