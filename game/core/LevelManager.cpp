#include "game/core/LevelManager.h"

#include "engine/input/TouchInput.h"
#include "engine/platform/Log.h"
#include "engine/ui/EventSystem.h"
#include "game/core/SaveManager.h"
#include "game/ui/UiManagerSystem.h"

using Zanthe::UiSystem::UiManagerSystem;

void LevelManager::OnEnable() {
    if (auto* touch = engine::TouchInput::TryInstance())
        touch->OnFingerDown(this, [this](const engine::Finger& f) { OnLevelOpenedToLevelStarted(f); });
}

void LevelManager::OnDisable() {
    if (auto* touch = engine::TouchInput::TryInstance()) touch->Unsubscribe(this);
}

void LevelManager::Start() {
    if (_isOpeningTargetLevel) OpenTargetLevelScene(_targetLevelToBeOpened);
}

void LevelManager::OpenTheSameLevel() { RequestLevel(SaveManager::Instance()->SaveState.LastLevelIndex); }

void LevelManager::OpenTargetLevelScene(int targetLevelIndex) {
    SaveManager* save = SaveManager::Instance();
    save->SaveState.LastLevelIndex = targetLevelIndex;
    save->SaveState.LevelCounter += 1;
    save->Save();
    RequestLevel(targetLevelIndex);
}

void LevelManager::OpenNextLevelScene() {
    SaveManager* save = SaveManager::Instance();
    const int n = static_cast<int>(_levels.size());
    int next;
    if (save->SaveState.LastLevelIndex == n - 1) {
        const Level* returning = GetNextReturningLevelFromStartingLevelZero();
        if (!returning) {
            engine::Log::Error("LevelManager: no level in the list is returnable, so play cannot wrap after the last level");
            return;
        }
        next = returning->LevelIndex;
    } else {
        next = save->SaveState.LastLevelIndex + 1;
    }
    save->SaveState.LastLevelIndex = next;
    save->SaveState.LevelCounter += 1;
    save->Save();
    RequestLevel(next);
}

const Level* LevelManager::GetNextReturningLevelFromStartingLevelZero() const {
    for (const Level& level : _levels)
        if (level.IsLevelReturnable) return &level;
    return nullptr;
}

void LevelManager::RequestLevel(int buildIndex) {
    // The switch completes after this frame; the level-opened event runs now, so the UI
    // that survives the switch is ready for the level that comes.
    engine::SceneManager::Instance().LoadScene(buildIndex);
    InvokeOnLevelOpened();
}

void LevelManager::SetJoystickActive(bool active) {
    if (UiManagerSystem* ui = UiManagerSystem::TryInstance())
        if (engine::GameObject* joystick = ui->JoystickUiGO.Get()) joystick->SetActive(active);
}

void LevelManager::InvokeOnLevelOpened() {
    SetJoystickActive(true);
    OnLevelOpened.Raise();
    CurrentLevelState = LevelState::LevelOpened;
}

void LevelManager::InvokeOnLevelStarted() {
    OnLevelStarted.Raise();
    CurrentLevelState = LevelState::LevelStarted;
}

void LevelManager::InvokeOnLevelFinished(bool /*isSuccessful*/) {
    SetJoystickActive(false);
    OnLevelFinished.Raise();
    CurrentLevelState = LevelState::LevelFinished;
}

void LevelManager::OnLevelOpenedToLevelStarted(const engine::Finger& /*finger*/) {
    if (auto* events = engine::EventSystem::TryInstance()) {
        engine::GameObject* selected = events->currentSelectedGameObject();
        if (events->IsPointerOverGameObject(0) && selected && !selected->CompareTag("_Joystick")) return;
    }
    if (CurrentLevelState != LevelState::LevelOpened) return;
    InvokeOnLevelStarted();
}
