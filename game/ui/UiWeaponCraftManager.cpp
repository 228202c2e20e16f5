#include "game/ui/UiWeaponCraftManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/DataFault.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/player/Brain.h"
#include "game/player/Player.h"
#include "game/player/PlayerStack.h"
#include "game/player/PlayerStackSlot.h"
#include "game/weapons/PoolManager.h"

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
    // to it before the level they sit in is unloaded, or the pool would lose them.
    PoolManager* pools = PoolManager::Instance();
    if (!pools) DataFault::LogOnce(gameObject(), "UiWeaponCraftManager: no PoolManager to give the brains back to");
    for (Brain* brain : engine::FindObjectsOfType<Brain>()) {
        brain->ResetObject();
        if (pools) pools->Despawn(Pools::Types::Brain, &brain->gameObject());
    }
    // The stack's slots still name the brains they held; the next level builds its own.
    if (LevelReferences* level = LevelReferences::TryInstance())
        if (Player* player = level->Player())
            if (PlayerStack* stack = player->PlayerStack())
                for (const auto& slot : stack->PlayerStackSlots())
                    if (slot) slot->Brain.Reset();
}

}  // namespace Zanthe::UiSystem
