/*
 * Stops and restarts the game clock and keeps the pause panel, the settings screen and the global
 * game state in step with it. Keys, lost focus, level events and named calls lead to Pause or
 * Resume, each of which returns early when _paused already has its value. Pause saves the time
 * scale that Resume puts back, and both end by refreshing the navigator, once the panels stand as
 * it should find them.
 */
#include "game/pause/PauseManager.h"

#include "engine/data/Schema.h"
#include "engine/input/KeyInput.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/LevelManager.h"
#include "game/pause/UiNavigator.h"
#include "game/settings/UiSettingsPanel.h"

PauseManager* PauseManager::Current() { return _current.Get(); }

void PauseManager::Awake() {
    auto& f = gameObject().functions();
    f.Register(*this, "PauseGame", [this](const engine::CallArgument&) { Pause(); });
    f.Register(*this, "ResumeGame", [this](const engine::CallArgument&) { Resume(); });
    f.Register(*this, "OpenSettings", [this](const engine::CallArgument&) { OpenSettings(); });
    f.Register(*this, "CloseSettings", [this](const engine::CallArgument&) { CloseSettings(); });
    f.Register(*this, "RestartLevel", [this](const engine::CallArgument&) { RestartLevel(); });
}

void PauseManager::OnEnable() {
    _current = this;
    if (auto* keys = engine::KeyInput::TryInstance()) {
        keys->OnKey(this, [this](const engine::KeyEvent& e) { OnKey(e); });
        keys->OnFocusLost(this, [this] { Pause(); });
    }
    // A level that opens or ends takes the clock back, so a pause never outlives its level.
    LevelManager::OnLevelOpened.Subscribe(this, [this] { Resume(); });
    LevelManager::OnLevelFinished.Subscribe(this, [this] { Resume(); });
}

void PauseManager::OnDisable() {
    if (auto* keys = engine::KeyInput::TryInstance()) keys->Unsubscribe(this);
    LevelManager::OnLevelOpened.Unsubscribe(this);
    LevelManager::OnLevelFinished.Unsubscribe(this);
    // Without this a manager disabled during a pause would leave the time scale at 0 with nobody
    // to restore it.
    Resume();
    // Cleared only if still this one: another manager may have been enabled in the meantime and
    // must stay current.
    if (_current.Get() == this) _current = nullptr;
}

void PauseManager::LateUpdate() {
    const UiSettingsPanel* settings = UiSettingsPanel::Find();
    // Noted at the frame's end rather than asked in OnKey: the settings screen may handle the same
    // key first and stop waiting, and the Escape that cancels a binding would then also go back.
    _settingsWaitedForKey = settings && settings->isOpen() && settings->waitingForKey().has_value();
}

void PauseManager::OnKey(const engine::KeyEvent& e) {
    // Repeats are dropped, or holding the pause key would flip between pausing and resuming.
    if (!e.down || e.repeat) return;
    if (SettingsTakesKeys() && e.device == engine::KeyEvent::Device::Keyboard) return;
    using Device = engine::KeyEvent::Device;
    if (e.device == Device::Keyboard) {
        if (engine::KeyInput::SameKey(e.name, "Escape")) {
            // The settings screen's own Escape (open from elsewhere) is its back action.
            if (_paused) Back();
            else Pause();
        } else if (engine::KeyInput::SameKey(e.name, GameSettings::Current().Keys.Pause)) {
            // Escape is tested first, so a pause key bound to Escape still goes back from settings
            // instead of toggling.
            TogglePause();
        }
    } else if (e.name == "start") {
        TogglePause();
    } else if (e.name == "b" && _paused) {
        Back();
    }
}

void PauseManager::Pause() {
    engine::GameObject* panel = _pausePanel.Get();
    if (_paused || !panel || LevelManager::CurrentLevelState == LevelState::LevelFinished) return;
    _paused = true;
    ++_pauseCount;
    // Saved rather than taken as 1: play at 0.5 stops at 0 and returns to 0.5. The _paused guard
    // above keeps a second call from saving the 0.
    _timeScaleBeforePause = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
    // The event comes before the state it announces, as the level's events do.
    GameManager::InvokeOnGamePaused();
    GameManager::SetCurrentGameState(GameState::GamePause);
    panel->SetActive(true);
    if (UiNavigator* navigator = GetComponent<UiNavigator>()) navigator->Refresh();
}

void PauseManager::Resume() {
    if (!_paused) return;
    _paused = false;
    // Settings closes before the panel is hidden, because its back action shows the pause panel
    // again; the other way round the panel would stay up over running play.
    if (UiSettingsPanel* settings = UiSettingsPanel::Find(); settings && settings->isOpen()) settings->Back();
    if (engine::GameObject* panel = _pausePanel.Get()) panel->SetActive(false);
    engine::Time::SetTimeScale(_timeScaleBeforePause);
    GameManager::InvokeOnGamePlay();
    GameManager::SetCurrentGameState(GameState::GamePlay);
    if (UiNavigator* navigator = GetComponent<UiNavigator>()) navigator->Refresh();
}

void PauseManager::TogglePause() {
    if (_paused) Resume();
    else Pause();
}

void PauseManager::Back() {
    if (IsSettingsOpen()) CloseSettings();
    else Resume();
}

void PauseManager::RestartLevel() {
    // Resumes even when there is no level manager; the Resume that the level's opening triggers
    // then finds nothing paused.
    Resume();
    if (LevelManager* levels = LevelManager::TryInstance()) levels->OpenTheSameLevel();
}

engine::GameObject* PauseManager::SettingsPanel() {
    UiSettingsPanel* settings = UiSettingsPanel::Find();
    return settings ? &settings->gameObject() : nullptr;
}

bool PauseManager::IsSettingsOpen() {
    const UiSettingsPanel* settings = UiSettingsPanel::Find();
    return settings && settings->isOpen();
}

void PauseManager::OpenSettings() {
    UiSettingsPanel* settings = UiSettingsPanel::Find();
    if (!settings) {
        engine::Log::Warning("PauseManager: this UI has no settings screen (UiSettingsPanel) to open");
        return;
    }
    // Opened outside a pause, settings gets no panel to return to, so going back does not bring up
    // the pause panel.
    settings->Open(_paused ? _pausePanel.Get() : nullptr);
    if (UiNavigator* navigator = GetComponent<UiNavigator>()) navigator->Refresh();
}

void PauseManager::CloseSettings() {
    if (UiSettingsPanel* settings = UiSettingsPanel::Find()) settings->Back();
    if (UiNavigator* navigator = GetComponent<UiNavigator>()) navigator->Refresh();
}

void PauseManager::Describe(engine::SchemaBuilder<PauseManager> schema) {
    schema.Field("_pausePanel", &PauseManager::_pausePanel);
}
