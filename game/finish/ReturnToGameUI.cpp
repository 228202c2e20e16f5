/*
 * Offers a named function that switches the UI back to the game panels, provided a level with a
 * player can be found.
 */
#include "game/finish/ReturnToGameUI.h"

#include "engine/scene/GameObject.h"
#include "game/core/LevelReferences.h"
#include "game/ui/UiManagerSystem.h"

void ReturnToGameUI::Awake() {
    gameObject().functions().Register(*this, "ReturnToGame", [this](const engine::CallArgument&) { ReturnToGame(); });
}

void ReturnToGameUI::ReturnToGame() {
    LevelReferences* references = LevelReferences::TryInstance();
    // With no registered instance, the scene is searched before giving up.
    if (!references) references = engine::FindObjectOfType<LevelReferences>();
    if (!references || !references->Player()) return;
    auto* ui = Zanthe::UiSystem::UiManagerSystem::Instance();
    ui->OpenUiPanel(UiPanelType::GamePanel, true);
    ui->OpenUiPanel(UiPanelType::ScorePanel, false);
}
