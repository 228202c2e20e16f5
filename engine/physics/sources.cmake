# Sources of engine/physics.
target_sources(hh_engine_physics PRIVATE
  physics/BoxCollider.cpp
  physics/CapsuleCollider.cpp
  physics/Collider.cpp
  physics/ColliderProxy.cpp
  physics/CollisionFilter.cpp
  physics/ContactTracker.cpp
  physics/DynamicsWorld.cpp
  physics/LayerMask.cpp
  physics/LayerMaskField.cpp
  physics/PhysicsBody.cpp
  physics/PhysicsComponents.cpp
  physics/PhysicsLayers.cpp
  physics/PhysicsQueries.cpp
  physics/PhysicsScene.cpp
  physics/PhysicsWorld.cpp
  physics/Rigidbody.cpp
  physics/SphereCollider.cpp
)
