#include "game/player/PlayerHealth.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerWorldCanvas.h"
#include "game/ui/UiManagerSystem.h"

int PlayerHealth::FullHealth() const {
    const SaveManager* save = SaveManager::TryInstance();
    const PlayerUpgradeSettings* upgrades = save ? save->SaveState.PlayerUpgradeSettings.get() : nullptr;
    if (!upgrades) return 0;
    const int level = upgrades->CurrentMaxHealthLevel;
    if (level < 0 || level >= static_cast<int>(upgrades->MaxHealth.size())) return 0;
    return upgrades->MaxHealth[static_cast<size_t>(level)].MaxHealth;
}

void PlayerHealth::Start() {
    const int full = FullHealth();
    // Without a health level the character would die the moment the level opens.
    if (full <= 0)
        engine::Log::Error("PlayerHealth: the saved record has no positive MaxHealth at its CurrentMaxHealthLevel");
    SetPlayerHealth(full);
}

void PlayerHealth::SetPlayerHealth(int newHealthValue) {
    _health = newHealthValue;
    const int full = FullHealth();
    if (PlayerWorldCanvas* bar = GetComponent<PlayerWorldCanvas>())
        bar->SetFillImageAmount(full > 0 ? static_cast<float>(_health) / static_cast<float>(full) : 0.0f);
    if (_health > 0) return;

    // Bites that land after the end (or a second bite in the same step) must not finish
    // the level again or stack more fail panels.
    if (LevelManager::CurrentLevelState == LevelState::LevelFinished) return;
    LevelManager::Instance()->InvokeOnLevelFinished(false);
    ShowDeathPose();
    engine::Tweens::DelayedCall(
        0.5f, [] { Zanthe::UiSystem::UiManagerSystem::Instance()->OpenUiPanel(UiPanelType::FailPanel, true); },
        engine::Ref<engine::Object>(this));
}

void PlayerHealth::ShowDeathPose() {
    // The fail panel still opens 0.5 s after the last bite; the fall fills that half second.
    // Attack layers are shut first: a swing on top would lift the arms out of the pose.
    Player* player = GetComponent<Player>();
    if (PlayerAnimation* animation = player ? player->PlayerAnimation() : nullptr) {
        animation->CloseAllAnimLayers();
        animation->SetAnimatorAnimation("Death");
    }
}
