/*
 * Plays the short break between a purchase, merge or equip and the return of its screen. Play
 * opens the game panel and stops input at once, then leaves two delayed calls with the UI manager:
 * one for the effect, one to reopen the panel.
 */
#include "game/ui/UiFeedbackSequence.h"

#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/core/LevelReferences.h"
#include "game/framework/InputManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerParticle.h"
#include "game/ui/UiManagerSystem.h"

using Zanthe::UiSystem::UiManagerSystem;

namespace {

void SetPreventInput(bool value) {
    if (InputManager* input = InputManager::TryInstance()) input->_preventInput = value;
}

// Any missing link in the chain from level to effect skips the effect; the rest of the sequence
// goes on.
void PlayUpgradeEffect() {
    LevelReferences* level = LevelReferences::TryInstance();
    Player* player = level ? level->Player() : nullptr;
    PlayerParticle* particles = player ? player->PlayerParticle() : nullptr;
    if (engine::ParticleSystem* effect = particles ? particles->PlayerUpgradeParticle.Get() : nullptr) effect->Play();
}

}  // namespace

void UiFeedbackSequence::Play() const {
    UiManagerSystem* ui = UiManagerSystem::TryInstance();
    if (!ui) return;
    if (PanelFirst) {
        ui->OpenUiPanel(UiPanelType::GamePanel, true);
        SetPreventInput(true);
    } else {
        SetPreventInput(true);
        ui->OpenUiPanel(UiPanelType::GamePanel, true);
    }
    // Owned by the UI manager, which outlives every screen row that starts a sequence.
    const bool inputWithEffect = InputReturnsWithEffect;
    // Copied, like the flag above, so the delayed calls do not depend on this object still
    // existing.
    const UiPanelType reopened = ReopenedPanel;
    engine::Tweens::DelayedCall(EffectDelaySeconds, [inputWithEffect] {
        PlayUpgradeEffect();
        if (inputWithEffect) SetPreventInput(false);
    }, ui);
    engine::Tweens::DelayedCall(ReopenDelaySeconds, [ui, inputWithEffect, reopened] {
        // Input returns exactly once: here at 1 second, or at 0.3 seconds with the effect when the
        // flag is set.
        if (!inputWithEffect) SetPreventInput(false);
        ui->OpenUiPanel(reopened, true);
    }, ui);
}
