# Sources of engine/physics.
target_sources(hh_engine PRIVATE
  physics/PhysicsWorld.cpp
  physics/PhysicsComponents.cpp
)
