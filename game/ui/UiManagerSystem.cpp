
#include "engine/data/Schema.h"
#include "engine/tween/Tweens.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/framework/VibrationSystemManager.h"
#include "game/ui/UiInventory.h"
#include "game/ui/UiLevelProgressManager.h"
#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiPanel.h"
#include "game/ui/UiScoreManager.h"
#include "game/ui/UiSell.h"
#include "game/ui/UiTutorialManager.h"
#include "game/ui/UiWeaponCraftManager.h"
#include "game/ui/UiWeaponUpgrade.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieContorller.h"
#include "game/zombies/ZombieMovement.h"

namespace Zanthe::UiSystem {

void UiManagerSystem::Awake() {
    if (!RegisterAsInstance()) return;
    // Panels start hidden in most layouts, so the inactive ones count too.
    _uiPanels.clear();
    for (UiPanel* panel : GetComponentsInChildren<UiPanel>(true)) _uiPanels.emplace_back(panel);
    _uiTutorialManager = GetComponent<Zanthe::UiSystem::UiTutorialManager>();
    _uiLevelProgressManager = GetComponent<Zanthe::UiSystem::UiLevelProgressManager>();
    _uiWeaponCraftManager = GetComponent<Zanthe::UiSystem::UiWeaponCraftManager>();
    _uiInventory = GetComponent<::UiInventory>();
    _uiSell = GetComponent<::UiSell>();
    _uiScoreManager = GetComponent<Zanthe::UiSystem::UiScoreManager>();
    _uiWeaponUpgrade = GetComponent<::UiWeaponUpgrade>();
    gameObject().functions().Register(*this, "FinishLevel", [this](const engine::CallArgument&) { FinishLevel(); });
}

void UiManagerSystem::OnEnable() {
    LevelManager::OnLevelOpened.Subscribe(this, [this] { SetOpeningUiPanelsActive(); });
    // A lost level keeps its finish button for half a second before the fail panel; it
    // goes the moment the level ends, whichever way it ended.
    LevelManager::OnLevelFinished.Subscribe(this, [this] {
        if (engine::GameObject* button = FinishButton.Get()) button->SetActive(false);
    });
}

void UiManagerSystem::OnDisable() {
    LevelManager::OnLevelOpened.Unsubscribe(this);
    LevelManager::OnLevelFinished.Unsubscribe(this);
}

void UiManagerSystem::OpenUiPanel(UiPanelType targetPanelType, bool IsClosingOtherUiPanels) {
    if (IsClosingOtherUiPanels) CloseAllUiPanels();
    engine::GameObject* panel = GetTargetUiPanelObject(targetPanelType);
    if (!panel) return;
    panel->SetActive(true);

    // Only the panel being opened counts: the money counter opened over a place screen
    // lets the zombies go again.
    const bool hold = targetPanelType != UiPanelType::GamePanel && targetPanelType != UiPanelType::ScorePanel;
    if (!SetZombiesHeld(hold)) return;

    if (targetPanelType == UiPanelType::SuccessPanel)
        if (engine::GameObject* button = FinishButton.Get()) button->SetActive(false);
}

bool UiManagerSystem::SetZombiesHeld(bool hold) {
    LevelReferences* level = LevelReferences::TryInstance();
    ZombieContorller* zombies = level ? level->ZombieContorller() : nullptr;
    if (!zombies) return false;
    for (const auto& ref : zombies->Zombies())
        if (Zombie* zombie = ref.Get())
            if (ZombieMovement* movement = zombie->ZombieMovement()) movement->SetPreventMovement(hold);
    return true;
}

void UiManagerSystem::CloseAllUiPanels() {
    for (const auto& ref : _uiPanels)
        if (UiPanel* panel = ref.Get()) panel->gameObject().SetActive(false);
}

engine::GameObject* UiManagerSystem::GetTargetUiPanelObject(UiPanelType targetUiPanelType) const {
    for (const auto& ref : _uiPanels)
        if (UiPanel* panel = ref.Get(); panel && panel->UiPanelType() == targetUiPanelType) return &panel->gameObject();
    return nullptr;
}

void UiManagerSystem::DamageIndicatorSeq() {
    engine::GameObject* flash = DamageIndicator.Get();
    if (!flash) return;
    flash->SetActive(true);
    // Each bite schedules its own end; the earliest one hides the flash, so a second
    // bite does not stretch it.
    engine::Tweens::DelayedCall(0.3f, [this] {
        if (engine::GameObject* shown = DamageIndicator.Get()) shown->SetActive(false);
    }, this);
}

void UiManagerSystem::ShowFinishButton() {
    if (engine::GameObject* button = FinishButton.Get()) button->SetActive(true);
}

void UiManagerSystem::FinishLevel() {
    // Only a level in play can be won: not before the first touch, not twice, and not by
    // a character that already died (its level is finished as lost).
    if (LevelManager::CurrentLevelState != LevelState::LevelStarted) return;
    LevelManager::Instance()->InvokeOnLevelFinished(true);
    VibrationSystem::VibrationSystemManager::Vibrate(VibrationSystem::HapticPattern::Success);
    OpenUiPanel(UiPanelType::SuccessPanel, true);
}

void UiManagerSystem::SetOpeningUiPanelsActive() {
    // A level that opens has its whole horde again: a finish button left over from a
    // lost level would otherwise win the restart at once.
    if (engine::GameObject* button = FinishButton.Get()) button->SetActive(false);
    CloseAllUiPanels();
    OpenUiPanel(UiPanelType::GamePanel, false);
    OpenUiPanel(UiPanelType::ScorePanel, false);
}

void UiManagerSystem::Describe(engine::SchemaBuilder<UiManagerSystem> schema) {
    Singleton::Describe(schema.As<Singleton>());
    schema.Field("JoystickUiGO", &UiManagerSystem::JoystickUiGO)
        .Field("DamageIndicator", &UiManagerSystem::DamageIndicator)
        .Field("FinishButton", &UiManagerSystem::FinishButton);
}

}  // namespace Zanthe::UiSystem
