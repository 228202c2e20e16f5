#pragma once
#include <memory>

#include "engine/data/Describe.h"
#include "game/core/SaveState.h"
#include "game/core/Singleton.h"

namespace engine {
class KeyValueStore;
}

/// Holds the live record and writes it whole after every change.
class SaveManager : public Singleton<SaveManager> {
public:
    static void Describe(engine::SchemaBuilder<SaveManager> schema);
    SaveManager();
    ~SaveManager() override;

    /// The live record; empty until the load in Start replaces it.
    ::SaveState SaveState;

    /// Loads the saved record, or builds, saves and keeps the initial one.
    void Load();
    /// Writes the flag and the whole record in one transaction.
    void Save();

    /// Runs before every other Start, so readers find the loaded record.
    int ExecutionOrder() const override { return -1000; }
    void Start() override { Load(); }

    static constexpr const char* _firstSaveCompletedString = "FirstSaveCompleted";
    static constexpr const char* _stateKey = "state";

    /// The open store (opened on first use), or null while this session plays in memory
    /// only; the player's settings live in it beside the record.
    engine::KeyValueStore* Store();

private:
    void StartInitialRecord();
    void StartInMemoryOnly();
    /// Stores `text` under a fresh "state.unreadable.<time>" key; empty when it could not.
    std::string KeepAside(const std::string& text);

    std::shared_ptr<WeaponUpgradeSettings> _weaponUpgradeSettings;
    std::shared_ptr<PlayerUpgradeSettings> _playerUpgradeSettings;
    std::unique_ptr<engine::KeyValueStore> _store;
    bool _storeTried = false;
    bool _warnedMemoryOnly = false;
};
