/*
 * Builds the starting record and resizes the inventory. SetInitialValues keeps the two settings
 * objects it is given and derives the slots from the first capacity entry; GetUpdatedInventoryList
 * instead goes by the current capacity level and leaves the record itself unchanged.
 */
#include "game/core/SaveState.h"

void SaveState::SetInitialValues(std::shared_ptr<::WeaponUpgradeSettings> weaponUpgradeSettings,
                                 std::shared_ptr<::PlayerUpgradeSettings> playerUpgradeSettings) {
    MoneyAmount = 0;
    WeaponUpgradeSettings = std::move(weaponUpgradeSettings);
    PlayerUpgradeSettings = std::move(playerUpgradeSettings);
    LevelCounter = 1;
    LastLevelIndex = 1;
    Inventory = std::make_shared<::Inventory>();

    // The first capacity entry, whatever the current index says: a fresh start.
    const int capacity = PlayerUpgradeSettings && !PlayerUpgradeSettings->MaxInventoryCapacity.empty()
                             ? PlayerUpgradeSettings->MaxInventoryCapacity.front().MaxInventoryCapacity
                             : 0;
    // Capacity 0 makes no slots, and so hands out no shovel.
    for (int i = 0; i < capacity; ++i) {
        auto slot = std::make_shared<InventorySlot>();
        if (i == 0) {
            slot->Weapon = std::make_shared<WeaponSolo>(WeaponType::Shovel);
            slot->IsSlotFull = true;
            // The slot and the selection share one weapon object here.
            LastSelectedWeapon = slot->Weapon;
        }
        Inventory->InventorySlots.push_back(slot);
    }
}

std::shared_ptr<::Inventory> SaveState::GetUpdatedInventoryList() const {
    auto updated = std::make_shared<::Inventory>();
    const auto& capacities = PlayerUpgradeSettings->MaxInventoryCapacity;
    // Needs PlayerUpgradeSettings to be set; `at` throws std::out_of_range for a level outside the
    // table.
    const int capacity = capacities.at(PlayerUpgradeSettings->CurrentMaxInventoryLevel).MaxInventoryCapacity;
    for (int i = 0; i < capacity; ++i) {
        // Kept slots are shared with the old inventory, not copied. Growing from 3 to 5 adds two
        // empty ones.
        if (Inventory && i < static_cast<int>(Inventory->InventorySlots.size()))
            updated->InventorySlots.push_back(Inventory->InventorySlots[i]);
        else
            updated->InventorySlots.push_back(std::make_shared<InventorySlot>());
    }
    return updated;
}
