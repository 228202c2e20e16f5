# Sources of game/ui.
target_sources(hh_game PRIVATE
  ui/UiComponents.cpp
  ui/UiDamageFlash.cpp
  ui/UiFeedbackSequence.cpp
  ui/UiLevelProgressManager.cpp
  ui/UiManagerSystem.cpp
  ui/UiPanel.cpp
  ui/UiTutorial.cpp
  ui/UiTutorialManager.cpp
  ui/UiWeaponCraftManager.cpp
)
