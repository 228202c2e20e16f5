/*
 * Has the subclass fill the collider list on Awake, then switches the listed colliders together,
 * skipping references that are empty.
 */
#include "game/framework/ColliderSystemManager.h"

#include "engine/physics/Collider.h"

namespace Zanthe::AbstractSystem {

void ColliderSystemManager::Awake() { OnCollidersAssign(); }

void ColliderSystemManager::SetCollidersActiveness(bool value) {
    for (const auto& collider : _colliders)
        if (collider) collider->SetEnabled(value);
}

}  // namespace Zanthe::AbstractSystem
