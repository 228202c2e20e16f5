#pragma once
#include "game/core/Singleton.h"

class Player;
class ZombieContorller;

/// The per-level singleton through which everything reaches the character and the zombies.
class LevelReferences : public Singleton<LevelReferences> {
public:
    void Awake() override;
    ::Player* Player() const { return _player.Get(); }
    ::ZombieContorller* ZombieContorller() const { return _zombieContorller.Get(); }

private:
    engine::Ref<::Player> _player;
    engine::Ref<::ZombieContorller> _zombieContorller;
};
