#pragma once
#include <cstdint>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>

namespace engine {

class Collider;
struct RaycastHit;

/// Colliders of `layerMask` that touch the sphere (shapes that merely come close do not
/// count), each once, in instance id order. Skips colliders marked for destruction.
std::vector<Collider*> OverlapSphereIn(btCollisionWorld& world, const glm::vec3& centre, float radius,
                                       uint32_t layerMask, bool hitTriggers);
/// The nearest collider of `layerMask` along the ray within `maxDistance`.
bool RaycastIn(btCollisionWorld& world, const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
               uint32_t layerMask, bool hitTriggers, RaycastHit& hit);

}  // namespace engine
