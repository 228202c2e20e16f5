#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Named haptic patterns of the device. The desktop has no motor: each pattern becomes a
/// log line "haptic: <name>" and an entry in a record that tests read.
///
/// Known patterns: Selection, Success, Warning, Failure, LightImpact, MediumImpact,
/// HeavyImpact, RigidImpact, SoftImpact. Any other name is played (and recorded) too,
/// with one warning per name, so a typo in data shows up without silencing the game.
class Haptics {
public:
    static void Play(std::string_view patternName);
    static bool IsKnownPattern(std::string_view patternName);
    /// Every pattern played since the last Clear, oldest first.
    static const std::vector<std::string>& Played();
    static void Clear();
};

}  // namespace engine
