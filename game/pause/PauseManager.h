#pragma once
#include <string>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace engine {
struct KeyEvent;
}

/// The pause of play, on the UI root: the pause button, Escape, the bound pause key and a
/// gamepad's Start toggle it; the window losing focus or being minimised pauses it (never
/// resumes it). Paused, the game clock stands (time scale 0), the presentation managers
/// hold through the game's pause and play events, and nothing but the pause panel and
/// what it opens takes input. Never paused, nothing here changes the game.
class PauseManager : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<PauseManager> schema);
    /// The manager of the UI that is up now, or null.
    static PauseManager* Current();

    bool IsPaused() const { return _paused; }
    /// Does nothing while paused already, once the level is finished, or without a pause panel.
    void Pause();
    /// Closes the pause panel (and settings) and lets the clock run again.
    void Resume();
    void TogglePause();
    /// The back action of a paused game: closes the settings panel if it is open, else resumes.
    void Back();
    /// Resumes and plays the level again from its start.
    void RestartLevel();
    /// Opens the settings screen in place of the pause panel, when the UI has one; its
    /// back action shows the pause panel again.
    void OpenSettings();
    void CloseSettings();
    engine::GameObject* PausePanel() const { return _pausePanel.Get(); }
    /// The settings screen's object; null when the UI has none.
    engine::GameObject* SettingsPanel();
    bool IsSettingsOpen();
    /// Whether the settings screen was waiting for a key to bind as the last frame ended:
    /// this frame's key is then the binding (Escape its cancel), not a menu action.
    bool SettingsTakesKeys() const { return _settingsWaitedForKey; }
    /// How often the game was paused in this run, by any input.
    int PauseCount() const { return _pauseCount; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    /// At the frame's input step, for every key and pad button.
    void OnKey(const engine::KeyEvent& event);

    engine::Ref<engine::GameObject> _pausePanel;
    bool _settingsWaitedForKey = false;
    bool _paused = false;
    float _timeScaleBeforePause = 1.0f;
    int _pauseCount = 0;
    static inline engine::Ref<PauseManager> _current;
};
