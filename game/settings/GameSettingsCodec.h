#pragma once
#include <string>
#include <vector>

#include "game/core/GameSettings.h"

/// The player's settings as stored text (a JSON object, one member per setting). Reading
/// keeps every value that is sound; one of the wrong type or out of range falls back to
/// its default with a note, and a missing one (an older save) quietly takes its default.
class GameSettingsCodec {
public:
    static std::string Encode(const GameSettings& settings);
    /// `faults` gets one line per value replaced by its default ("/MusicVolume: ...").
    static GameSettings Decode(const std::string& text, std::vector<std::string>& faults);
};
