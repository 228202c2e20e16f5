target_sources(engine_tests PRIVATE
  engine/render/ParticleTests.cpp
)

# Window, renderer, meshes and their data. The GL tests read frames back with stb_image
# (compiled into the engine, so only its header is needed here).
target_sources(engine_tests PRIVATE
  engine/render/DrawListTests.cpp
  engine/render/PrimitiveMeshesTests.cpp
  engine/render/RenderComponentsTests.cpp
  engine/render/RendererTests.cpp
)
target_include_directories(engine_tests SYSTEM PRIVATE ${STB_INCLUDE_DIRS})
# The window test drives SDL's event queue directly.
target_link_libraries(engine_tests PRIVATE SDL2::SDL2)
