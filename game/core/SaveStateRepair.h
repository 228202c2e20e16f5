#pragma once
#include <string>
#include <vector>

#include "game/core/SaveState.h"

/// Mends a decoded record the game could not play with (a level the build no longer has,
/// an upgrade position past its table), so a data update or a damaged field never locks
/// the player out. Each field goes to its nearest valid value; the rest of the progress stays.
class SaveStateRepair {
public:
    /// `sceneCount` is the build list's length (0: unknown, the level is left alone);
    /// `shipped` fills tables the record has lost. Returns one line per repair, empty
    /// when the record was sound.
    static std::vector<std::string> Repair(SaveState& state, int sceneCount, const PlayerUpgradeSettings* shipped);
};
