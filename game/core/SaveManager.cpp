/*
 * Loads the player's record from a key-value store, repairs it where needed, and writes it back.
 * Load either takes the stored record or ends in StartInitialRecord, and both paths leave a
 * playable SaveState. The store is opened on first use and shared by loading and saving; dropping
 * it turns the rest of the session into memory-only play. The rule throughout is that a stored
 * record is overwritten only after it was read and, if it is unusable, unflagged or repaired,
 * copied to another key.
 */
#include "game/core/SaveManager.h"

#include <chrono>

#include "engine/data/Schema.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SaveStateCodec.h"
#include "game/core/SaveStateRepair.h"

SaveManager::SaveManager() = default;
SaveManager::~SaveManager() = default;

// Opens the store once and returns the same result from then on, null included. Because
// _storeTried stays set, a later _store.reset() is final: Save gets null here and cannot reopen
// the folder and write over the old record.
engine::KeyValueStore* SaveManager::Store() {
    if (_storeTried) return _store.get();
    _storeTried = true;
    auto* world = engine::World::TryCurrent();
    const std::string dir = world ? world->SaveDirectory() : engine::KeyValueStore::DefaultDirectory();
    std::string error;
    _store = engine::KeyValueStore::Open(dir, error);
    if (_store) return _store.get();
    // A store we cannot write may still hold the player's record: show it, never a fresh game.
    std::string readError;
    _store = engine::KeyValueStore::OpenForReading(dir, readError);
    if (_store)
        engine::Log::Error("The save folder cannot be written (" + error +
                           "); the saved record is loaded, but progress will not be saved this session");
    else
        engine::Log::Error("The save folder cannot be used (" + error + "); progress is kept in memory for this session only");
    return _store.get();
}

void SaveManager::Load() {
    engine::KeyValueStore* store = Store();
    // The flag key, not the record itself, decides whether a record counts as saved.
    const bool hasRecord = store && store->HasKey(_firstSaveCompletedString);
    // Asked right after HasKey, because a false answer may come from a failed read and not from a
    // missing key. Taking it for a first run would put a new record over the old one.
    if (store && store->lastReadFailed()) {
        StartInMemoryOnly();
        return;
    }
    if (!hasRecord && store && store->HasKey(_stateKey)) {
        // A record without its flag (a save cut short, an older build) is still someone's
        // progress: it is kept before the initial record takes its place.
        const std::string text = store->Load(_stateKey, "");
        // An empty key stands for both failures, an unreadable record and a copy that could not be
        // written, so one test below covers them.
        const std::string asideKey = store->lastReadFailed() ? std::string() : KeepAside(text);
        if (asideKey.empty()) {
            StartInMemoryOnly();
            return;
        }
        engine::Log::Warning("A saved record without its \"" + std::string(_firstSaveCompletedString) +
                             "\" flag is kept under the key \"" + asideKey + "\" and a new record is started");
    }
    if (hasRecord) {
        const std::string text = store->Load(_stateKey, "");
        if (store->lastReadFailed()) {
            StartInMemoryOnly();
            return;
        }
        ::SaveState loaded;
        std::string error;
        if (SaveStateCodec::Decode(text, loaded, error)) {
            // Without a scene manager the repair is given a scene count of 0.
            const auto* scenes = engine::SceneManager::TryInstance();
            const auto repairs = SaveStateRepair::Repair(loaded, scenes ? scenes->sceneCountInBuildSettings() : 0,
                                                         _playerUpgradeSettings.get());
            // Decoding went into a local, so SaveState changes only once the whole record has been
            // decoded and repaired.
            SaveState = std::move(loaded);
            if (repairs.empty()) {
                engine::Log::Info("The saved data loaded successfully");
                return;
            }
            for (const auto& repair : repairs) engine::Log::Warning("The saved record was repaired: " + repair);
            const std::string asideKey = KeepAside(text);
            if (asideKey.empty()) {
                engine::Log::Error("The saved record could not be kept aside before its repair; this session plays the "
                                   "repaired record in memory and leaves the saved one untouched");
                // Unlike StartInMemoryOnly, this keeps the repaired record in SaveState and drops
                // only the store.
                _store.reset();
                return;
            }
            engine::Log::Warning("The record as it was is kept under the key \"" + asideKey + "\"");
            // Written only now that the copy exists, since this replaces the record under its
            // usual key.
            Save();
            return;
        }
        // The record cannot be played with; keep the bytes for a later look, never drop them.
        const std::string asideKey = KeepAside(text);
        const bool kept = !asideKey.empty();
        engine::Log::Error("The saved record could not be read (" + error + "); " +
                           (kept ? "it is kept under the key \"" + asideKey + "\"" : "it could not be kept aside") +
                           " and a new record is started");
        if (!kept) {
            // Without a copy, overwriting would lose the player's record: play on in memory.
            _store.reset();
        }
    }
    // Reached with no record, with an unflagged one already copied, or with an undecodable one. In
    // the last case, if the copy failed, the store is gone by now and the Save inside writes
    // nothing.
    StartInitialRecord();
}

// Stores the text under a new key stamped with the seconds since the epoch and returns that key,
// or an empty string on failure. It uses _store directly, so callers must hold an open store.
std::string SaveManager::KeepAside(const std::string& text) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch()).count();
    // Two keeps in one second (a repair, then a crash and another) must not overwrite each other.
    std::string key = std::string(_stateKey) + ".unreadable." + std::to_string(stamp);
    // The first copy in a given second has no suffix, the next gets "-2", then "-3", until a key
    // is free.
    for (int n = 2; _store->HasKey(key); ++n) key = std::string(_stateKey) + ".unreadable." + std::to_string(stamp) + "-" + std::to_string(n);
    // The loop also ends if HasKey answers false because of a failed read; the key may then be
    // taken, so nothing is written.
    if (_store->lastReadFailed() || !_store->Store(key, text)) return {};
    return key;
}

void SaveManager::StartInMemoryOnly() {
    // A save that cannot be read now may still be there: writing a new record over it
    // would lose the player's progress, so this session plays without the store.
    engine::Log::Error("The saved data cannot be read (" + _store->path() +
                       "); this session plays in memory and leaves the saved record untouched");
    // Must come before StartInitialRecord, whose Save would otherwise write to the store. The path
    // is logged first, while _store still exists.
    _store.reset();
    StartInitialRecord();
}

void SaveManager::StartInitialRecord() {
    // Reset to defaults first, so nothing from an earlier record survives into the initial values.
    SaveState = ::SaveState();
    SaveState.SetInitialValues(_weaponUpgradeSettings, _playerUpgradeSettings);
    Save();
    engine::Log::Info("The inital data created successfully");
}

void SaveManager::Save() {
    engine::KeyValueStore* store = Store();
    if (!store || store->readOnly()) {
        // Save can be called many times in a session; the warning appears once.
        if (!_warnedMemoryOnly)
            engine::Log::Warning("The game session is kept in memory only: progress will not be saved");
        _warnedMemoryOnly = true;
        return;
    }
    // Flag and record go in one Store call, as Load accepts a record only when its flag is there
    // too. A failed write leaves SaveState as it is, so a later Save can try again.
    const bool written = store->Store({{_firstSaveCompletedString, "1"}, {_stateKey, SaveStateCodec::Encode(SaveState)}});
    if (written) engine::Log::Info("The game session saved successfully");
    else engine::Log::Error("The game session could not be saved; the record stays in memory");
}

void SaveManager::Describe(engine::SchemaBuilder<SaveManager> schema) {
    using engine::LoadContext;
    Singleton::Describe(schema.As<Singleton>());
    schema.Field("_weaponUpgradeSettings", &SaveManager::_weaponUpgradeSettings)
        .Field("_playerUpgradeSettings", &SaveManager::_playerUpgradeSettings)
        .Check([](const SaveManager& m, LoadContext& ctx, const std::string& p) {
            // Both settings are handed to SetInitialValues whenever a new record is started, so a
            // missing one is reported while the data loads.
            if (!m._weaponUpgradeSettings) ctx.Error(p + "/_weaponUpgradeSettings", "missing: the initial record needs it");
            if (!m._playerUpgradeSettings) ctx.Error(p + "/_playerUpgradeSettings", "missing: the initial record needs it");
        });
}
