#include "game/GameSummary.h"

#include <nlohmann/json.hpp>

#include "engine/data/EnumNames.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/core/SaveManager.h"
#include "game/player/Player.h"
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
    }
    if (ZombieContorller* zombies = level ? level->ZombieContorller() : nullptr) {
        summary["zombiesAlive"] = zombies->Zombies().size();
        summary["zombiesStart"] = zombies->StartCount();
    }
}
