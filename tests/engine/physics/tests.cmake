target_sources(engine_tests PRIVATE
  engine/physics/BodyTests.cpp
  engine/physics/BroadphaseTests.cpp
  engine/physics/ContactTests.cpp
  engine/physics/DynamicsWorldTests.cpp
  engine/physics/PhysicsDataTests.cpp
  engine/physics/QueryTests.cpp
)
# DynamicsWorld's test steps bare Bullet worlds beside ours.
target_link_libraries(engine_tests PRIVATE PkgConfig::BULLET)
