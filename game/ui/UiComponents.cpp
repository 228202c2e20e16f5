#include "game/ui/UiComponents.h"

#include "engine/data/Schema.h"
#include "game/ui/UiDamageFlash.h"
#include "game/ui/UiLevelProgressManager.h"
#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiPanel.h"
#include "game/ui/UiTutorial.h"
#include "game/ui/UiTutorialManager.h"
#include "game/ui/UiWeaponCraftManager.h"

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
}
