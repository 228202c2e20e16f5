#pragma once
// What a restart of the program must give back from the saved record, read from the live one.
#include <string>
#include <vector>

#include "game/core/SaveManager.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponUpgradeSettings.h"

/// Money, every upgrade level, the level and the weapons.
struct SavedProgress {
    int money = 0;
    std::vector<int> upgradeLevels;
    int levelCounter = 0;
    int lastLevelIndex = 0;
    std::vector<std::string> inventory;
    bool operator==(const SavedProgress&) const = default;
};

inline SavedProgress ReadProgress() {
    const SaveState& s = SaveManager::Instance()->SaveState;
    SavedProgress p{s.MoneyAmount, {}, s.LevelCounter, s.LastLevelIndex, {}};
    const PlayerUpgradeSettings& u = *s.PlayerUpgradeSettings;
    p.upgradeLevels = {u.CurrentMaxHealthLevel,    u.CurrentMaxInventoryLevel,    u.CurrentMaxSpeedLevel,
                       u.CurrentMaxRadiusLevel,    u.CurrentMaxStackCapacity,     u.CurrentMaxProfitLevel,
                       u.CurrentMaxWeaponDamageLevel, u.CurrentMaxWeaponSpeedLevel};
    for (const auto& track : s.WeaponUpgradeSettings->WeaponSoloUpgradeData) {
        p.upgradeLevels.push_back(track.CurrentAttackSpeedLevel);
        p.upgradeLevels.push_back(track.CurrentAttackDamageLevel);
    }
    for (const auto& slot : s.Inventory->InventorySlots)
        if (slot && slot->IsSlotFull && slot->Weapon) p.inventory.push_back(slot->Weapon->WeaponName);
    return p;
}
