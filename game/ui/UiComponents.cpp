/*
 * Registers the game screens' component types, each under a text name, and lists for some of them
 * the names they offer. RegisterGameUiComponents does this in one pass and keeps no state of its
 * own.
 */
#include "game/ui/UiComponents.h"

#include "engine/data/Schema.h"
#include "game/ui/UiDamageFlash.h"
#include "game/ui/UiInventory.h"
#include "game/ui/UiInventorySlot.h"
#include "game/ui/UiLevelProgressManager.h"
#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiPanel.h"
#include "game/ui/UiScoreManager.h"
#include "game/ui/UiPlayerUpgradeSlot.h"
#include "game/ui/UiSell.h"
#include "game/ui/UiSellSlot.h"
#include "game/ui/UiTutorial.h"
#include "game/ui/UiTutorialManager.h"
#include "game/ui/UiWeaponCraftManager.h"
#include "game/ui/UiWeaponUpgrade.h"
#include "game/ui/UiWeaponUpgradeSlot.h"
#include "game/ui/WeaponSoloToBeMergedUi.h"

using namespace engine;
using namespace Zanthe::UiSystem;

// The names are string literals, separate from the C++ types: renaming a class leaves its
// registered name as it was, and data that uses the name depends on that text.
void RegisterGameUiComponents() {
    RegisterComponent<UiManagerSystem>("UiManagerSystem").Offers("FinishLevel");
    RegisterComponent<UiPanel>("UiPanel");
    RegisterComponent<UiTutorial>("UiTutorial");
    RegisterComponent<UiTutorialManager>("UiTutorialManager");
    RegisterComponent<UiLevelProgressManager>("UiLevelProgressManager");
    // Offers is chained to the registration before it, so a name belongs to that component alone.
    // A misspelled one still compiles.
    RegisterComponent<UiWeaponCraftManager>("UiWeaponCraftManager")
        .Offers("NextButton")
        .Offers("RestartButton")
        .Offers("MergeButton")
        .Offers("MergePanelButton")
        .Offers("InventoryPanelButton")
        .Offers("SetAfterUpdate")
        .Offers("UpButton")
        .Offers("DownButton");
    RegisterComponent<UiDamageFlash>("UiDamageFlash");
    RegisterComponent<UiInventory>("UiInventory");
    RegisterComponent<UiInventorySlot>("UiInventorySlot").Offers("EquipButton");
    RegisterComponent<UiSell>("UiSell");
    RegisterComponent<UiSellSlot>("UiSellSlot").Offers("SellButton");
    RegisterComponent<WeaponSoloToBeMergedUi>("WeaponSoloToBeMergedUi");
    RegisterComponent<UiScoreManager>("UiScoreManager");
    // One offer for each PlayerUpgradeType value, in the enum's order; Capacity goes by
    // "InventoryCapacityButton". A new upgrade type with its own button needs a line here.
    RegisterComponent<UiPlayerUpgradeSlot>("UiPlayerUpgradeSlot")
        .Offers("HealthButton")
        .Offers("InventoryCapacityButton")
        .Offers("SpeedButton")
        .Offers("RadiusButton")
        .Offers("ProfitButton")
        .Offers("WeaponDamageButton")
        .Offers("WeaponSpeedButton");
    RegisterComponent<UiWeaponUpgrade>("UiWeaponUpgrade");
    // "SpeedButton" is also offered by UiPlayerUpgradeSlot; the two are told apart by their
    // component.
    RegisterComponent<UiWeaponUpgradeSlot>("UiWeaponUpgradeSlot")
        .Offers("SpeedButton")
        .Offers("DamageButton");
}
