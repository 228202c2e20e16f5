target_sources(game_tests PRIVATE
  game/ui/UiInventoryTests.cpp
  game/ui/UiTutorialTests.cpp
  game/ui/UiManagerSystemTests.cpp
  game/ui/CraftPlaceTests.cpp
  game/ui/ScreenDataTests.cpp
  game/ui/ScreenLayoutTests.cpp
  game/ui/UiPlayerUpgradeSlotTests.cpp
  game/ui/UiRootTests.cpp
  game/ui/UiScoreManagerTests.cpp
  game/ui/UiSellTests.cpp
  game/ui/UiWeaponCraftManagerTests.cpp
  game/ui/UiWeaponUpgradeTests.cpp
  game/ui/UpgradeScreenDataTests.cpp
  game/ui/UpgradeScreenLayoutTests.cpp
)
