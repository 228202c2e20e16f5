#pragma once
#include <nlohmann/json_fwd.hpp>

/// The game's state for the executable's --summary line: level, counters, money, the
/// character, the zombies, the open panels and the equipped weapon.
void AddGameSummary(nlohmann::json& summary);
