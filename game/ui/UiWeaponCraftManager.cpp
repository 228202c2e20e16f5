#include "game/ui/UiWeaponCraftManager.h"

#include "engine/scene/GameObject.h"
#include "game/core/LevelManager.h"

namespace Zanthe::UiSystem {

void UiWeaponCraftManager::Awake() {
    gameObject().functions().Register(*this, "NextButton", [this](const engine::CallArgument&) { NextButton(); });
    gameObject().functions().Register(*this, "RestartButton", [this](const engine::CallArgument&) { RestartButton(); });
}

void UiWeaponCraftManager::NextButton() {
    ReturnBrainsToPool();
    LevelManager::Instance()->OpenNextLevelScene();
}

void UiWeaponCraftManager::RestartButton() {
    ReturnBrainsToPool();
    LevelManager::Instance()->OpenTheSameLevel();
}

void UiWeaponCraftManager::ReturnBrainsToPool() {
    // Brains lying in the level or riding the stack came from the pool and must go back
    // to it before the level they sit in is unloaded. Brains are not in the game yet:
    // once they are, each active one is reset and despawned here, in the order found.
}

}  // namespace Zanthe::UiSystem
