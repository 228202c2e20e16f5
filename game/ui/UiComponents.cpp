#include "engine/data/Schema.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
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
    RegisterComponent<UiManagerSystem>("UiManagerSystem")
        .Field("dontDestroy", &UiManagerSystem::dontDestroy)
        .Field("JoystickUiGO", &UiManagerSystem::JoystickUiGO)
        .Field("DamageIndicator", &UiManagerSystem::DamageIndicator)
        .Field("FinishButton", &UiManagerSystem::FinishButton);
    RegisterComponent<UiPanel>("UiPanel").Field("_uiPanelType", &UiPanel::_uiPanelType);

    RegisterComponent<UiTutorial>("UiTutorial").Field("UiTutorialTypes", &UiTutorial::UiTutorialTypes);
    RegisterComponent<UiTutorialManager>("UiTutorialManager")
        .Field("_targetUiTutorial", &UiTutorialManager::_targetUiTutorial);
    RegisterComponent<UiLevelProgressManager>("UiLevelProgressManager")
        .Field("_progressSlider", &UiLevelProgressManager::_progressSlider)
        .Field("_levelText", &UiLevelProgressManager::_levelText);
    RegisterComponent<UiWeaponCraftManager>("UiWeaponCraftManager");

    RegisterComponent<UiDamageFlash>("UiDamageFlash")
        .Field("_flashAlpha", &UiDamageFlash::_flashAlpha)
        .Field("_fadeSeconds", &UiDamageFlash::_fadeSeconds)
        .Check([](const UiDamageFlash& f, LoadContext& ctx, const std::string& p) {
            if (f._flashAlpha < 0.0f || f._flashAlpha > 1.0f) ctx.Error(p + "/_flashAlpha", "must lie in 0..1");
            if (f._fadeSeconds <= 0.0f) ctx.Error(p + "/_fadeSeconds", "must be positive");
        });
}
