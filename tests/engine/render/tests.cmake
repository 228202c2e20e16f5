target_sources(engine_tests PRIVATE
  engine/render/CameraTests.cpp
  engine/render/ParticleTests.cpp
)

# Window, renderer, meshes and their data. The GL tests read frames back with stb_image.
target_sources(engine_tests PRIVATE
  engine/render/DrawListTests.cpp
  engine/render/PrimitiveMeshesTests.cpp
  engine/render/RenderComponentsTests.cpp
  engine/render/RendererTests.cpp
)
target_link_libraries(engine_tests PRIVATE PkgConfig::STB)
