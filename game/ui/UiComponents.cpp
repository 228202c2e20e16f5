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

void RegisterGameUiComponents() {
    RegisterComponent<UiManagerSystem>("UiManagerSystem");
    RegisterComponent<UiPanel>("UiPanel");
    RegisterComponent<UiTutorial>("UiTutorial");
    RegisterComponent<UiTutorialManager>("UiTutorialManager");
    RegisterComponent<UiLevelProgressManager>("UiLevelProgressManager");
    RegisterComponent<UiWeaponCraftManager>("UiWeaponCraftManager");
    RegisterComponent<UiDamageFlash>("UiDamageFlash");
    RegisterComponent<UiInventory>("UiInventory");
    RegisterComponent<UiInventorySlot>("UiInventorySlot");
    RegisterComponent<UiSell>("UiSell");
    RegisterComponent<UiSellSlot>("UiSellSlot");
    RegisterComponent<WeaponSoloToBeMergedUi>("WeaponSoloToBeMergedUi");
    RegisterComponent<UiScoreManager>("UiScoreManager");
    RegisterComponent<UiPlayerUpgradeSlot>("UiPlayerUpgradeSlot");
    RegisterComponent<UiWeaponUpgrade>("UiWeaponUpgrade");
    RegisterComponent<UiWeaponUpgradeSlot>("UiWeaponUpgradeSlot");
}
