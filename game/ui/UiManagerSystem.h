#pragma once
#include <vector>

#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "game/core/Singleton.h"
#include "game/ui/UiPanelType.h"

class UiPanel;
class UiInventory;
class UiWeaponUpgrade;
class UiSell;

namespace Zanthe::UiSystem {

class UiTutorialManager;
class UiLevelProgressManager;
class UiWeaponCraftManager;
class UiScoreManager;

/// The panel manager on the UI root: shows and hides the panels below it, holds the
/// zombies while a screen other than the play panels is open, and gives every other
/// part of the game its way to the screens' managers.
class UiManagerSystem : public Singleton<UiManagerSystem> {
public:
    static void Describe(engine::SchemaBuilder<UiManagerSystem> schema);
    /// The on-screen joystick, shown while a level is open.
    engine::Ref<engine::GameObject> JoystickUiGO;
    /// The red flash over the screen after a bite; inactive at rest.
    engine::Ref<engine::GameObject> DamageIndicator;
    /// The early-finish button; inactive until few zombies remain.
    engine::Ref<engine::GameObject> FinishButton;

    // The screens' managers, components of this same object. Empty until the screen exists.
    Zanthe::UiSystem::UiTutorialManager* UiTutorialManager() const { return _uiTutorialManager.Get(); }
    Zanthe::UiSystem::UiLevelProgressManager* UiLevelProgressManager() const { return _uiLevelProgressManager.Get(); }
    Zanthe::UiSystem::UiWeaponCraftManager* UiWeaponCraftManager() const { return _uiWeaponCraftManager.Get(); }
    Zanthe::UiSystem::UiScoreManager* UiScoreManager() const { return _uiScoreManager.Get(); }
    ::UiInventory* UiInventory() const { return _uiInventory.Get(); }
    ::UiWeaponUpgrade* UiWeaponUpgrade() const { return _uiWeaponUpgrade.Get(); }
    ::UiSell* UiSell() const { return _uiSell.Get(); }

    /// Shows one panel, after hiding every panel when asked, then holds the zombies for
    /// any panel but the play panels (releases them for those). Opening the success
    /// panel also hides the finish button.
    void OpenUiPanel(UiPanelType targetPanelType, bool IsClosingOtherUiPanels);
    void CloseAllUiPanels();
    /// The object of the first panel of that type, or null.
    engine::GameObject* GetTargetUiPanelObject(UiPanelType targetUiPanelType) const;
    /// Shows the damage flash for 0.3 s of real time.
    void DamageIndicatorSeq();
    void ShowFinishButton();
    /// Wins the level early; bound to the finish button.
    void FinishLevel();
    /// The panels of a freshly opened level: the game panel and the money counter; the
    /// finish button hides until the new level's horde thins out.
    void SetOpeningUiPanelsActive();

    const std::vector<engine::Ref<UiPanel>>& UiPanels() const { return _uiPanels; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Hold (true) or release every zombie of the level; false when there is no level.
    static bool SetZombiesHeld(bool hold);

    std::vector<engine::Ref<UiPanel>> _uiPanels;
    engine::Ref<Zanthe::UiSystem::UiTutorialManager> _uiTutorialManager;
    engine::Ref<Zanthe::UiSystem::UiLevelProgressManager> _uiLevelProgressManager;
    engine::Ref<Zanthe::UiSystem::UiWeaponCraftManager> _uiWeaponCraftManager;
    engine::Ref<Zanthe::UiSystem::UiScoreManager> _uiScoreManager;
    engine::Ref<::UiInventory> _uiInventory;
    engine::Ref<::UiWeaponUpgrade> _uiWeaponUpgrade;
    engine::Ref<::UiSell> _uiSell;
};

}  // namespace Zanthe::UiSystem
