/*
 * Game pause and level progress kept as two separate enums, each with a name table listed in the
 * order of its values, which count from 0.
 */
#pragma once
#include <array>

#include "engine/data/EnumNames.h"

enum class GameState : int { GamePlay = 0, GamePause = 1 };
enum class LevelState : int { LevelOpened = 0, LevelStarted = 1, LevelFinished = 2 };

template <>
struct engine::EnumNames<GameState> {
    static constexpr std::array names{"GamePlay", "GamePause"};
};
template <>
struct engine::EnumNames<LevelState> {
    static constexpr std::array names{"LevelOpened", "LevelStarted", "LevelFinished"};
};
