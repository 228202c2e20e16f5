#include "engine/physics/PhysicsWorld.h"

namespace engine {

PhysicsWorld::PhysicsWorld() { _instance = this; }
PhysicsWorld::~PhysicsWorld() { _instance = nullptr; }
void PhysicsWorld::Step(float) {}

}  // namespace engine
