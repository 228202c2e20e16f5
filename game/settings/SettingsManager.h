#pragma once
#include "engine/data/Describe.h"
#include "game/core/Singleton.h"

/// Kept with the managers of the start scene: restores the player's settings from the
/// store at start (they live under their own key beside the game record) and saves them
/// whenever the settings screen changes one.
class SettingsManager : public Singleton<SettingsManager> {
public:
    static void Describe(engine::SchemaBuilder<SettingsManager> schema);
    static constexpr const char* _settingsKey = "settings";

    /// Right after the save manager's load, before every other Start reads the settings.
    int ExecutionOrder() const override { return -900; }
    void Start() override { Load(); }

    /// GameSettings::Current() from the store; defaults where nothing (or nothing usable) is saved.
    void Load();
    /// Writes GameSettings::Current() whole; false (logged) when it could not be written.
    bool Save();
    /// Puts what the game applies itself (the window's fullscreen) in step with the settings.
    static void Apply();
};
