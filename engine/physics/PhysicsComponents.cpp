/*
 * Binds the rigidbody and the box, sphere and capsule colliders to string names, which stay the
 * same even if a C++ class is renamed.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/data/Schema.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsComponents() {
    RegisterComponent<Rigidbody>("Rigidbody");
    RegisterComponent<BoxCollider>("BoxCollider");
    RegisterComponent<SphereCollider>("SphereCollider");
    RegisterComponent<CapsuleCollider>("CapsuleCollider");
}

}  // namespace engine
