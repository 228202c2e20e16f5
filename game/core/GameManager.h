#pragma once
#include "engine/scene/Event.h"
#include "game/core/GameState.h"
#include "game/core/Singleton.h"

/// The global pause flag and its events; also fixes the frame rate and starts analytics.
/// All of its state is static, so it works without an instance.
class GameManager : public Singleton<GameManager> {
public:
    static inline GameState CurrentGameState = GameState::GamePlay;
    static inline engine::Event OnGamePlay;
    static inline engine::Event OnGamePaused;

    static void SetCurrentGameState(GameState targetGameState) { CurrentGameState = targetGameState; }
    static void InvokeOnGamePlay() { OnGamePlay.Raise(); }
    static void InvokeOnGamePaused() { OnGamePaused.Raise(); }

    /// Replaces the singleton's creation step: frame rate only, no registration.
    void Awake() override;
    void Start() override;
};
