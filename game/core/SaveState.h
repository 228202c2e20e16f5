#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/core/PlayerUpgradeSettings.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponUpgradeSettings.h"

class InventorySlot {
public:
    std::shared_ptr<::Weapon> Weapon;
    bool IsSlotFull = false;
};

class Inventory {
public:
    /// In display order; the length is the inventory's capacity.
    std::vector<std::shared_ptr<InventorySlot>> InventorySlots;
};

/// The one persisted record of the player's progress. Everyone changes it in place and
/// saves at once.
class SaveState {
public:
    std::shared_ptr<::Inventory> Inventory = std::make_shared<::Inventory>();
    std::shared_ptr<::WeaponUpgradeSettings> WeaponUpgradeSettings;
    std::shared_ptr<::PlayerUpgradeSettings> PlayerUpgradeSettings;
    std::shared_ptr<Weapon> LastSelectedWeapon;
    int LevelCounter = 0;
    int LastLevelIndex = 0;
    int MoneyAmount = 0;

    void SetInitialValues(std::shared_ptr<::WeaponUpgradeSettings> weaponUpgradeSettings,
                          std::shared_ptr<::PlayerUpgradeSettings> playerUpgradeSettings);
    /// A new inventory sized to the current capacity, keeping the slots that fit.
    std::shared_ptr<::Inventory> GetUpdatedInventoryList() const;
};
