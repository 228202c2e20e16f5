#pragma once
#include <nlohmann/json_fwd.hpp>

/// The game's state for the executable's --summary line: level and its result, counters,
/// money, the character, the zombies and kills, the brains lying and carried, the stack,
/// the inventory, the pools' sizes, the open panels, the equipped weapon, and what this run
/// earned, spent, bought, merged and sold.
void AddGameSummary(nlohmann::json& summary);

/// How the level went: "won" or "lost" once it has finished, "none" before.
const char* LevelResultName();
