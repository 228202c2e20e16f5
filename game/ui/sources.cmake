# Sources of game/ui.
target_sources(hh_game PRIVATE
  ui/UiComponents.cpp
  ui/UiDamageFlash.cpp
  ui/UiFeedbackSequence.cpp
  ui/UiInventory.cpp
  ui/UiInventorySlot.cpp
  ui/UiLevelProgressManager.cpp
  ui/UiManagerSystem.cpp
  ui/UiPanel.cpp
  ui/UiPlayerUpgradeSlot.cpp
  ui/UiRowTemplate.cpp
  ui/UiScoreManager.cpp
  ui/UiSell.cpp
  ui/UiSellSlot.cpp
  ui/UiTutorial.cpp
  ui/UiTutorialManager.cpp
  ui/UiUpgradeMoney.cpp
  ui/UiWeaponCraftManager.cpp
  ui/UiWeaponUpgrade.cpp
  ui/UiWeaponUpgradeSlot.cpp
  ui/WeaponSoloToBeMergedUi.cpp
)
