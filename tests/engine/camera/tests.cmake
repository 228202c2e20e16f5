target_sources(engine_tests PRIVATE
  engine/camera/CameraConfinerTests.cpp
  engine/camera/CameraTests.cpp
)
