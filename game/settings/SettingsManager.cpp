/*
 * Moves the live GameSettings between memory and the save manager's key-value store, and keeps the
 * window in step with them. Load resets the live object, fills it from the stored text and ends in
 * Apply on each path; Save encodes the whole object under one key. Without a store, the settings
 * last for the session.
 */
#include "game/settings/SettingsManager.h"

#include <vector>

#include "engine/data/Schema.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/window/Window.h"
#include "game/core/GameSettings.h"
#include "game/core/SaveManager.h"
#include "game/settings/GameSettingsCodec.h"

void SettingsManager::Load() {
    GameSettings& settings = GameSettings::Current();
    // Reset first, so both early returns below leave the defaults in force, not values from before
    // the call.
    settings = GameSettings();
    engine::KeyValueStore* store = SaveManager::Instance()->Store();
    if (!store || !store->HasKey(_settingsKey)) {
        Apply();
        return;
    }
    const std::string text = store->Load(_settingsKey, "");
    // Leaves before the decode and its write-back, so a failed read does not replace the stored
    // record with defaults.
    if (store->lastReadFailed()) {
        engine::Log::Error("The saved settings cannot be read; the defaults are used this session");
        Apply();
        return;
    }
    std::vector<std::string> faults;
    settings = GameSettingsCodec::Decode(text, faults);
    for (const std::string& fault : faults) engine::Log::Warning("The saved settings were repaired: " + fault);
    // Written back at once, so the same fault is not reported at every start.
    if (!faults.empty()) Save();
    Apply();
}

bool SettingsManager::Save() {
    engine::KeyValueStore* store = SaveManager::Instance()->Store();
    // A missing or read-only store is a quiet false; the error below is for a write that was
    // tried.
    if (!store || store->readOnly()) return false;
    if (store->Store(_settingsKey, GameSettingsCodec::Encode(GameSettings::Current()))) return true;
    engine::Log::Error("The settings could not be saved; they hold for this session");
    return false;
}

void SettingsManager::Apply() {
    engine::World* world = engine::World::TryCurrent();
    engine::Window* window = world ? world->window() : nullptr;
    // Compared first, so the window is told to switch just on a real difference.
    if (window && window->fullscreen() != GameSettings::Current().Fullscreen)
        window->SetFullscreen(GameSettings::Current().Fullscreen);
}

void SettingsManager::Describe(engine::SchemaBuilder<SettingsManager> schema) {
    Singleton::Describe(schema.As<Singleton>());
}
