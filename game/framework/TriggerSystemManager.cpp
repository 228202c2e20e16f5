/*
 * Has the subclass assign the collider on Awake, then passes new contacts to its reaction only
 * while the level is started.
 */
#include "game/framework/TriggerSystemManager.h"

#include "engine/physics/Collider.h"
#include "game/core/LevelManager.h"

namespace Zanthe::AbstractSystem {

void TriggerSystemManager::Awake() { OnAssignCollider(); }

void TriggerSystemManager::OnTriggerEnter(engine::Collider& other) {
    if (LevelManager::CurrentLevelState != LevelState::LevelStarted) return;
    OnTriggerFunction(other);
}

// Does nothing when no collider has been assigned.
void TriggerSystemManager::SetColliderActiveness(bool value) {
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(value);
}

}  // namespace Zanthe::AbstractSystem
