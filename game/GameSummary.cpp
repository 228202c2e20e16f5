/*
 * Copies the state of the level, the saved record, the pools, the panels and the run's statistics
 * into one flat JSON object. Several sources are looked up first and skipped when absent, so their
 * keys are then missing rather than zero, and a reader has to allow for that. The level's result
 * is worked out from the level state and the player's health, then stored with the rest.
 */
#include "game/GameSummary.h"

#include <nlohmann/json.hpp>

#include "engine/data/EnumNames.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/core/PlayStats.h"
#include "game/core/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerStack.h"
#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiPanel.h"
#include "game/weapons/PoolManager.h"
#include "game/weapons/Pools.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieContorller.h"

namespace {

/// Brains lying in the level: handed out by the pool without a parent, so still below its
/// container. Carried brains sit under the stack's slots instead.
int BrainsLying(PoolManager* pools) {
    // A missing pool manager, brain pool or container leaves the next pointer null, so the count
    // ends as 0.
    const PoolManager::ObjectPool* brains = pools ? pools->GetObjectPool(Pools::Types::Brain) : nullptr;
    const engine::GameObject* container = brains ? brains->pool.Get() : nullptr;
    int lying = 0;
    // Inactive children and those already marked for destroy are left out. With 10 children, 6 of
    // them inactive and 1 active but marked, the result is 3.
    if (container)
        for (const engine::Transform* child : container->transform().children())
            lying += child->gameObject().activeSelf() && !child->gameObject().IsMarkedForDestroy() ? 1 : 0;
    return lying;
}

}  // namespace

const char* LevelResultName() {
    if (LevelManager::CurrentLevelState != LevelState::LevelFinished) return "none";
    // A level ends lost only when the character's health runs out; a dead player cannot win.
    LevelReferences* level = LevelReferences::TryInstance();
    // Any missing link, be it level, player or health component, makes the chain null, and a
    // finished level then counts as won.
    Player* player = level ? level->Player() : nullptr;
    PlayerHealth* health = player ? player->PlayerHealth() : nullptr;
    // Health of exactly 0 is already a loss.
    return health && health->Health() <= 0 ? "lost" : "won";
}

void AddGameSummary(nlohmann::json& summary) {
    // The enum value is the index into the names, so the names must stay in the order of the
    // enumerators.
    summary["levelState"] = engine::EnumNames<LevelState>::names[static_cast<int>(LevelManager::CurrentLevelState)];
    if (SaveManager* save = SaveManager::TryInstance()) {
        const SaveState& s = save->SaveState;
        summary["levelCounter"] = s.LevelCounter;
        summary["lastLevelIndex"] = s.LastLevelIndex;
        summary["money"] = s.MoneyAmount;
        // With no weapon selected the key is still written, as JSON null.
        summary["activeWeapon"] = s.LastSelectedWeapon ? nlohmann::json(s.LastSelectedWeapon->WeaponName) : nlohmann::json();
        // Starts as an explicit array so that an empty inventory is written as [] and not null.
        // Slots that are not full are skipped, so a position in this array is not a slot number.
        nlohmann::json inventory = nlohmann::json::array();
        if (s.Inventory)
            for (const auto& slot : s.Inventory->InventorySlots)
                if (slot && slot->IsSlotFull && slot->Weapon) inventory.push_back(slot->Weapon->WeaponName);
        summary["inventory"] = inventory;
    }
    LevelReferences* level = LevelReferences::TryInstance();
    if (Player* player = level ? level->Player() : nullptr) {
        glm::vec3 p = player->transform().position();
        summary["playerPosition"] = {p.x, p.y, p.z};
        if (PlayerHealth* health = player->PlayerHealth()) summary["playerHealth"] = health->Health();
        if (const PlayerStack* stack = player->GetComponent<PlayerStack>()) {
            summary["brainsCarried"] = stack->BrainCount();
            summary["stackSlots"] = static_cast<int>(stack->PlayerStackSlots().size());
        }
    }
    if (ZombieContorller* zombies = level ? level->ZombieContorller() : nullptr) {
        // Alive and kills are counted by different tests. With 20 at the start and 14 still in the
        // list, one of them marked for destroy, alive is 13 and kills is 6.
        int alive = 0;
        for (const auto& ref : zombies->Zombies()) alive += ref.Get() && !ref->IsMarkedForDestroy() ? 1 : 0;
        summary["zombiesAlive"] = alive;
        summary["zombiesStart"] = zombies->StartCount();
        // A dying zombie leaves the list at once, so whoever is missing from it was killed.
        summary["kills"] = zombies->StartCount() - static_cast<int>(zombies->Zombies().size());
    }
    summary["levelResult"] = LevelResultName();
    summary["paused"] = GameManager::CurrentGameState == GameState::GamePause;
    PoolManager* pools = PoolManager::Instance();
    summary["brainsDropped"] = BrainsLying(pools);
    // Keyed by the type's name, so of two pools with the same type only the later one's count
    // remains.
    nlohmann::json poolSizes = nlohmann::json::object();
    if (pools)
        for (const PoolManager::ObjectPool& p : pools->pools)
            poolSizes[Pools::GetTypeStr(p.PoolType())] = p.CreatedInstances();
    summary["poolSizes"] = poolSizes;
    // A panel counts as open only when its parents are active too, and the list keeps the order in
    // which the UI manager holds the panels.
    nlohmann::json panels = nlohmann::json::array();
    if (auto* ui = Zanthe::UiSystem::UiManagerSystem::TryInstance())
        for (const auto& ref : ui->UiPanels())
            if (UiPanel* panel = ref.Get(); panel && panel->gameObject().activeInHierarchy())
                panels.push_back(engine::EnumNames<UiPanelType>::names[static_cast<int>(panel->UiPanelType())]);
    summary["openPanels"] = panels;
    // What this run of the program did with money, as the economy reported it.
    const PlayStats& stats = PlayStats::Current();
    summary["moneyEarned"] = stats.TotalEarned;
    summary["moneySpent"] = stats.TotalSpent;
    summary["upgradesBought"] = stats.UpgradesBought;
    summary["merges"] = stats.Merges;
    summary["weaponsSold"] = stats.WeaponsSold;
    summary["brainsSold"] = stats.BrainsSold;
}
