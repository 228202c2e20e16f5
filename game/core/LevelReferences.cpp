/*
 * Finds the level's character and zombie controller once, in Awake, and keeps references for the
 * getters.
 */
#include "game/core/LevelReferences.h"

#include "game/player/Player.h"
#include "game/zombies/ZombieContorller.h"

void LevelReferences::Awake() {
    RegisterAsInstance();
    _player = GetComponentInChildren<::Player>();
    _zombieContorller = GetComponentInChildren<::ZombieContorller>();
}
