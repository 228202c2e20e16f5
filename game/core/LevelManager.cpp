#include "game/core/LevelManager.h"

#include <nlohmann/json.hpp>

#include "engine/data/DataLibrary.h"
#include "engine/data/Schema.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/Log.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/GameSound.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/ui/UiManagerSystem.h"

using Zanthe::UiSystem::UiManagerSystem;

void LevelManager::OnEnable() {
    if (auto* touch = engine::TouchInput::TryInstance()) {
        touch->OnFingerDown(this, [this](const engine::Finger& f) { OnLevelOpenedToLevelStarted(f); });
        touch->OnFingerUpdate(this, [this](const engine::Finger& f) { OnHeldFingerUpdate(f); });
    }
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
    _anyLevelOpened = true;
    SetJoystickActive(true);
    OnLevelOpened.Raise();
    CurrentLevelState = LevelState::LevelOpened;
}

void LevelManager::InvokeOnLevelStarted() {
    OnLevelStarted.Raise();
    CurrentLevelState = LevelState::LevelStarted;
}

void LevelManager::InvokeOnLevelFinished(bool isSuccessful) {
    SetJoystickActive(false);
    GameSound::Play(isSuccessful ? SoundEvent::Win : SoundEvent::Loss);
    OnLevelFinished.Raise();
    CurrentLevelState = LevelState::LevelFinished;
}

void LevelManager::OnLevelOpenedToLevelStarted(const engine::Finger& finger) {
    if (auto* events = engine::EventSystem::TryInstance()) {
        engine::GameObject* selected = events->currentSelectedGameObject();
        if (events->IsPointerOverGameObject(0) && selected && !selected->CompareTag("_Joystick")) return;
    }
    if (CurrentLevelState != LevelState::LevelOpened) return;
    // A paused game takes no start: the touch belongs to the pause panel.
    if (GameManager::CurrentGameState == GameState::GamePause) return;
    if (!_anyLevelOpened) _earlyFinger = finger.index;
    InvokeOnLevelStarted();
}

void LevelManager::OnHeldFingerUpdate(const engine::Finger& finger) {
    if (finger.index != _earlyFinger) return;
    if (!finger.isActive) {
        _earlyFinger = -1;
        return;
    }
    // The start scene's touch started nothing real: the level it opens right after
    // would wait for a second touch that a held finger never makes.
    if (!_anyLevelOpened || CurrentLevelState != LevelState::LevelOpened || GameManager::CurrentGameState == GameState::GamePause)
        return;
    _earlyFinger = -1;
    InvokeOnLevelStarted();
}

void Level::Describe(engine::SchemaBuilder<Level> schema) {
    schema.Field("LevelIndex", &Level::LevelIndex).Field("LevelName", &Level::LevelName).Field("IsLevelReturnable", &Level::IsLevelReturnable);
}

void LevelManager::Describe(engine::SchemaBuilder<LevelManager> schema) {
    using engine::LoadContext;
    Singleton::Describe(schema.As<Singleton>());
    schema.Field("_levels", &LevelManager::_levels)
        .Field("_isOpeningTargetLevel", &LevelManager::_isOpeningTargetLevel)
        .Field("_targetLevelToBeOpened", &LevelManager::_targetLevelToBeOpened)
        .Check([](const LevelManager& m, LoadContext& ctx, const std::string& p) {
            // Next-level and wrap compare the record's index with the list: one entry per scene index.
            for (size_t i = 0; i < m._levels.size(); ++i)
                if (m._levels[i].LevelIndex != static_cast<int>(i))
                    ctx.Error(p + "/_levels/" + std::to_string(i) + "/LevelIndex", "must equal its position in the list");
            // A level that no build holds would be recorded as the one to open, and every
            // later start would stay on the start scene trying to open it.
            const nlohmann::json* build = ctx.library() ? ctx.library()->buildSettings() : nullptr;
            if (build && build->contains("scenes") && (*build)["scenes"].is_array()) {
                const size_t scenes = (*build)["scenes"].size();
                for (size_t i = scenes; i < m._levels.size(); ++i)
                    ctx.Error(p + "/_levels/" + std::to_string(i) + "/LevelIndex",
                              "names a scene the build list does not have (" + std::to_string(scenes) + " scenes)");
            }
            if (!m._levels.empty() && !m.GetNextReturningLevelFromStartingLevelZero())
                ctx.Error(p + "/_levels", "at least one level must be returnable, or play cannot wrap");
            // Entry 0 is the start scene, whose starter reopens the recorded level: wrapping
            // into it would reload it forever, and the record would keep it for every later run.
            if (!m._levels.empty() && m._levels.front().IsLevelReturnable)
                ctx.Error(p + "/_levels/0/IsLevelReturnable",
                          "the start scene cannot be returned to; set it false (it defaults to true)");
            if (m._isOpeningTargetLevel &&
                (m._targetLevelToBeOpened < 1 || m._targetLevelToBeOpened >= static_cast<int>(m._levels.size())))
                ctx.Error(p + "/_targetLevelToBeOpened",
                          "must be the index of a level scene in _levels (1 to " +
                              std::to_string(static_cast<int>(m._levels.size()) - 1) + "); it is saved as the level to open");
        });
}
