target_sources(engine_tests PRIVATE
  engine/physics/BodyTests.cpp
  engine/physics/ContactTests.cpp
  engine/physics/PhysicsDataTests.cpp
  engine/physics/QueryTests.cpp
)
