#include "game/GameSummary.h"

#include <nlohmann/json.hpp>

#include "engine/data/EnumNames.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/core/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiPanel.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieContorller.h"

void AddGameSummary(nlohmann::json& summary) {
    summary["levelState"] = engine::EnumNames<LevelState>::names[static_cast<int>(LevelManager::CurrentLevelState)];
    if (SaveManager* save = SaveManager::TryInstance()) {
        const SaveState& s = save->SaveState;
        summary["levelCounter"] = s.LevelCounter;
        summary["lastLevelIndex"] = s.LastLevelIndex;
        summary["money"] = s.MoneyAmount;
        summary["activeWeapon"] = s.LastSelectedWeapon ? nlohmann::json(s.LastSelectedWeapon->WeaponName) : nlohmann::json();
    }
    LevelReferences* level = LevelReferences::TryInstance();
    if (Player* player = level ? level->Player() : nullptr) {
        glm::vec3 p = player->transform().position();
        summary["playerPosition"] = {p.x, p.y, p.z};
        if (PlayerHealth* health = player->PlayerHealth()) summary["playerHealth"] = health->Health();
    }
    if (ZombieContorller* zombies = level ? level->ZombieContorller() : nullptr) {
        int alive = 0;
        for (const auto& ref : zombies->Zombies()) alive += ref.Get() && !ref->IsMarkedForDestroy() ? 1 : 0;
        summary["zombiesAlive"] = alive;
        summary["zombiesStart"] = zombies->StartCount();
    }
    nlohmann::json panels = nlohmann::json::array();
    if (auto* ui = Zanthe::UiSystem::UiManagerSystem::TryInstance())
        for (const auto& ref : ui->UiPanels())
            if (UiPanel* panel = ref.Get(); panel && panel->gameObject().activeInHierarchy())
                panels.push_back(engine::EnumNames<UiPanelType>::names[static_cast<int>(panel->UiPanelType())]);
    summary["openPanels"] = panels;
}
