target_sources(engine_tests PRIVATE
  engine/camera/CameraTests.cpp
)
