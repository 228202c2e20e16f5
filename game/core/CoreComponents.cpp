#include <nlohmann/json.hpp>

#include "engine/data/DataLibrary.h"
#include "engine/data/Schema.h"
#include "game/core/GameManager.h"
#include "game/core/GameStarter.h"
#include "game/core/InventoryManager.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/core/PlayerUpgradeSettings.h"
#include "game/core/SaveManager.h"
#include "game/core/Undestroyable.h"

using namespace engine;

namespace {

template <class Level, class Value>
void RegisterLevelRecord(const char* name, const char* valueName, Value Level::*value) {
    RegisterRecord<Level>(name).Field("Level", &Level::Level).Field(valueName, value).Field("Price", &Level::Price);
}

}  // namespace

void RegisterCoreComponents() {
    RegisterRecord<Level>("Level")
        .Field("LevelIndex", &Level::LevelIndex)
        .Field("LevelName", &Level::LevelName)
        .Field("IsLevelReturnable", &Level::IsLevelReturnable);

    RegisterComponent<LevelManager>("LevelManager")
        .Field("dontDestroy", &LevelManager::dontDestroy)
        .Field("_levels", &LevelManager::_levels)
        .Field("_isOpeningTargetLevel", &LevelManager::_isOpeningTargetLevel)
        .Field("_targetLevelToBeOpened", &LevelManager::_targetLevelToBeOpened)
        .Check([](const LevelManager& m, LoadContext& ctx, const std::string& p) {
            // Next-level and wrap compare the record's index with the list: one entry per scene index.
            for (size_t i = 0; i < m._levels.size(); ++i)
                if (m._levels[i].LevelIndex != static_cast<int>(i))
                    ctx.Error(p + "/_levels/" + std::to_string(i) + "/LevelIndex", "must equal its position in the list");
            // A level that no build holds would be recorded as the one to open, and every
            // later start would stay on the start scene trying to open it.
            const nlohmann::json* build = ctx.library() ? ctx.library()->buildSettings() : nullptr;
            if (build && build->contains("scenes") && (*build)["scenes"].is_array()) {
                const size_t scenes = (*build)["scenes"].size();
                for (size_t i = scenes; i < m._levels.size(); ++i)
                    ctx.Error(p + "/_levels/" + std::to_string(i) + "/LevelIndex",
                              "names a scene the build list does not have (" + std::to_string(scenes) + " scenes)");
            }
            if (!m._levels.empty() && !m.GetNextReturningLevelFromStartingLevelZero())
                ctx.Error(p + "/_levels", "at least one level must be returnable, or play cannot wrap");
            // Entry 0 is the start scene, whose starter reopens the recorded level: wrapping
            // into it would reload it forever, and the record would keep it for every later run.
            if (!m._levels.empty() && m._levels.front().IsLevelReturnable)
                ctx.Error(p + "/_levels/0/IsLevelReturnable",
                          "the start scene cannot be returned to; set it false (it defaults to true)");
            if (m._isOpeningTargetLevel &&
                (m._targetLevelToBeOpened < 1 || m._targetLevelToBeOpened >= static_cast<int>(m._levels.size())))
                ctx.Error(p + "/_targetLevelToBeOpened",
                          "must be the index of a level scene in _levels (1 to " +
                              std::to_string(static_cast<int>(m._levels.size()) - 1) + "); it is saved as the level to open");
        });
    RegisterComponent<GameManager>("GameManager").Field("dontDestroy", &GameManager::dontDestroy);
    RegisterComponent<GameStarter>("GameStarter");
    RegisterComponent<InventoryManager>("InventoryManager").Field("dontDestroy", &InventoryManager::dontDestroy);
    RegisterComponent<Undestroyable>("Undestroyable").Field("_isUndestroyable", &Undestroyable::_isUndestroyable);
    RegisterComponent<LevelReferences>("LevelReferences").Field("dontDestroy", &LevelReferences::dontDestroy);

    RegisterLevelRecord<MaxHealthLevel>("MaxHealthLevel", "MaxHealth", &MaxHealthLevel::MaxHealth);
    RegisterLevelRecord<MaxInventoryCapacityLevel>("MaxInventoryCapacityLevel", "MaxInventoryCapacity",
                                                   &MaxInventoryCapacityLevel::MaxInventoryCapacity);
    RegisterLevelRecord<MaxSpeedLevel>("MaxSpeedLevel", "MaxSpeed", &MaxSpeedLevel::MaxSpeed);
    RegisterLevelRecord<MaxRadiusLevel>("MaxRadiusLevel", "MaxRadius", &MaxRadiusLevel::MaxRadius);
    RegisterLevelRecord<MaxStackCapacityLevel>("MaxStackCapacityLevel", "StackCapacity", &MaxStackCapacityLevel::StackCapacity);
    RegisterLevelRecord<MaxProfitLevel>("MaxProfitLevel", "MaxProfit", &MaxProfitLevel::MaxProfit);
    RegisterLevelRecord<MaxWeaponDamageLevel>("MaxWeaponDamageLevel", "MaxDamage", &MaxWeaponDamageLevel::MaxDamage);
    RegisterLevelRecord<MaxWeaponSpeedLevel>("MaxWeaponSpeedLevel", "MaxSpeed", &MaxWeaponSpeedLevel::MaxSpeed);
    using P = PlayerUpgradeSettings;
    RegisterAsset<P>("PlayerUpgradeSettings")
        .Field("MaxHealth", &P::MaxHealth)
        .Field("MaxInventoryCapacity", &P::MaxInventoryCapacity)
        .Field("MaxSpeed", &P::MaxSpeed)
        .Field("MaxRadius", &P::MaxRadius)
        .Field("MaxStackCapacities", &P::MaxStackCapacities)
        .Field("MaxProfit", &P::MaxProfit)
        .Field("MaxWeaponDamage", &P::MaxWeaponDamage)
        .Field("MaxWeaponSpeed", &P::MaxWeaponSpeed)
        .Field("CurrentMaxHealthLevel", &P::CurrentMaxHealthLevel)
        .Field("CurrentMaxInventoryLevel", &P::CurrentMaxInventoryLevel)
        .Field("CurrentMaxSpeedLevel", &P::CurrentMaxSpeedLevel)
        .Field("CurrentMaxRadiusLevel", &P::CurrentMaxRadiusLevel)
        .Field("CurrentMaxStackCapacity", &P::CurrentMaxStackCapacity)
        .Field("CurrentMaxProfitLevel", &P::CurrentMaxProfitLevel)
        .Field("CurrentMaxWeaponDamageLevel", &P::CurrentMaxWeaponDamageLevel)
        .Field("CurrentMaxWeaponSpeedLevel", &P::CurrentMaxWeaponSpeedLevel)
        .Check([](const P& s, LoadContext& ctx, const std::string& p) {
            auto need = [&](size_t size, const char* list) {
                if (size == 0) ctx.Error(p + "/" + list, "needs at least one level");
            };
            need(s.MaxHealth.size(), "MaxHealth");
            need(s.MaxInventoryCapacity.size(), "MaxInventoryCapacity");
            need(s.MaxSpeed.size(), "MaxSpeed");
            need(s.MaxRadius.size(), "MaxRadius");
            need(s.MaxStackCapacities.size(), "MaxStackCapacities");
            need(s.MaxProfit.size(), "MaxProfit");
            need(s.MaxWeaponDamage.size(), "MaxWeaponDamage");
            need(s.MaxWeaponSpeed.size(), "MaxWeaponSpeed");
            // The initial record carries these positions and a saved record with one outside
            // its list is refused when read back: progress would restart on every run.
            auto inList = [&](int current, size_t size, const char* field) {
                if (size > 0 && (current < 0 || current >= static_cast<int>(size)))
                    ctx.Error(p + "/" + field, "must be a position in its level list (0 to " + std::to_string(size - 1) + ")");
            };
            inList(s.CurrentMaxHealthLevel, s.MaxHealth.size(), "CurrentMaxHealthLevel");
            inList(s.CurrentMaxInventoryLevel, s.MaxInventoryCapacity.size(), "CurrentMaxInventoryLevel");
            inList(s.CurrentMaxSpeedLevel, s.MaxSpeed.size(), "CurrentMaxSpeedLevel");
            inList(s.CurrentMaxRadiusLevel, s.MaxRadius.size(), "CurrentMaxRadiusLevel");
            inList(s.CurrentMaxStackCapacity, s.MaxStackCapacities.size(), "CurrentMaxStackCapacity");
            inList(s.CurrentMaxProfitLevel, s.MaxProfit.size(), "CurrentMaxProfitLevel");
            inList(s.CurrentMaxWeaponDamageLevel, s.MaxWeaponDamage.size(), "CurrentMaxWeaponDamageLevel");
            inList(s.CurrentMaxWeaponSpeedLevel, s.MaxWeaponSpeed.size(), "CurrentMaxWeaponSpeedLevel");
            // Full health of 0 loses the level as it opens.
            for (size_t i = 0; i < s.MaxHealth.size(); ++i)
                if (s.MaxHealth[i].MaxHealth <= 0)
                    ctx.Error(p + "/MaxHealth/" + std::to_string(i) + "/MaxHealth", "must be positive");
            // A fresh record puts the starting shovel into slot 0.
            if (!s.MaxInventoryCapacity.empty() && s.MaxInventoryCapacity.front().MaxInventoryCapacity < 1)
                ctx.Error(p + "/MaxInventoryCapacity/0/MaxInventoryCapacity", "needs at least one slot, for the starting shovel");
            // The range picks its entry by Level number, so the numbers must be the positions.
            for (size_t i = 0; i < s.MaxRadius.size(); ++i)
                if (s.MaxRadius[i].Level != static_cast<int>(i))
                    ctx.Error(p + "/MaxRadius/" + std::to_string(i) + "/Level", "must equal its position in the list");
        });

    RegisterComponent<SaveManager>("SaveManager")
        .Field("dontDestroy", &SaveManager::dontDestroy)
        .Field("_weaponUpgradeSettings", &SaveManager::_weaponUpgradeSettings)
        .Field("_playerUpgradeSettings", &SaveManager::_playerUpgradeSettings)
        .Check([](const SaveManager& m, LoadContext& ctx, const std::string& p) {
            if (!m._weaponUpgradeSettings) ctx.Error(p + "/_weaponUpgradeSettings", "missing: the initial record needs it");
            if (!m._playerUpgradeSettings) ctx.Error(p + "/_playerUpgradeSettings", "missing: the initial record needs it");
        });
}
