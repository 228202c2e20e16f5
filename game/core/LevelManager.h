#pragma once
#include <string>
#include <vector>

#include "engine/data/Describe.h"
#include "engine/scene/Event.h"
#include "game/core/GameState.h"
#include "game/core/Singleton.h"

namespace engine {
struct Finger;
}

/// One entry of the level list: a level scene by build index.
struct Level {
    static void Describe(engine::SchemaBuilder<Level> schema);
    int LevelIndex = 0;
    std::string LevelName;
    bool IsLevelReturnable = true;
};

/// The level list, the level state with its events, and the three ways of opening a level.
class LevelManager : public Singleton<LevelManager> {
public:
    static void Describe(engine::SchemaBuilder<LevelManager> schema);
    /// Global: it survives scene switches.
    static inline LevelState CurrentLevelState = LevelState::LevelOpened;
    static inline engine::Event OnLevelOpened;
    static inline engine::Event OnLevelStarted;
    static inline engine::Event OnLevelFinished;

    static void SetCurrentLevelState(LevelState state) { CurrentLevelState = state; }
    const std::vector<Level>& Levels() const { return _levels; }

    /// Reopens the level the saved record points at; no counter changes, no save.
    void OpenTheSameLevel();
    /// Advances the record to the next level (wrapping after the last entry) and opens it.
    void OpenNextLevelScene();
    /// Records and opens the given scene index.
    void OpenTargetLevelScene(int targetLevelIndex);
    /// The first returnable entry from position 0, or null.
    const Level* GetNextReturningLevelFromStartingLevelZero() const;

    // The events are raised before the state they announce is stored.
    void InvokeOnLevelOpened();
    void InvokeOnLevelStarted();
    void InvokeOnLevelFinished(bool isSuccessful);

    /// The first qualifying touch starts an opened level.
    void OnLevelOpenedToLevelStarted(const engine::Finger& finger);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void RequestLevel(int buildIndex);
    static void SetJoystickActive(bool active);

    /// A finger still held since it started a level before any level was open (a touch
    /// from the program's first frame): the level opened after it starts on it. -1: none.
    void OnHeldFingerUpdate(const engine::Finger& finger);
    int _earlyFinger = -1;
    bool _anyLevelOpened = false;

    std::vector<Level> _levels;
    bool _isOpeningTargetLevel = false;
    int _targetLevelToBeOpened = 0;
};
