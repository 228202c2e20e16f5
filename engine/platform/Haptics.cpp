/*
 * Stands in for a haptic motor by logging each requested pattern and appending it to a
 * process-wide record, after checking the name against a fixed list.
 */
#include "engine/platform/Haptics.h"

#include <algorithm>
#include <array>
#include <set>

#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 9> kPatterns = {
    "Selection", "Success", "Warning", "Failure", "LightImpact", "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact",
};

std::vector<std::string>& Record() {
    static std::vector<std::string> played;
    return played;
}

}  // namespace

bool Haptics::IsKnownPattern(std::string_view patternName) {
    // The match is exact and case-sensitive: "success" is unknown.
    return std::find(kPatterns.begin(), kPatterns.end(), patternName) != kPatterns.end();
}

void Haptics::Play(std::string_view patternName) {
    // Warned once per process: the same bad name is usually played every hit.
    static std::set<std::string, std::less<>> warned;
    // insert().second is true only for a name not seen before. Clear empties the record but not
    // this set.
    if (!IsKnownPattern(patternName) && warned.insert(std::string(patternName)).second)
        Log::Warning("haptic: unknown pattern \"" + std::string(patternName) + "\"");
    Log::Info("haptic: " + std::string(patternName));
    Record().emplace_back(patternName);
}

// Returns the live record, so later Play and Clear calls change what the caller sees.
const std::vector<std::string>& Haptics::Played() { return Record(); }

void Haptics::Clear() { Record().clear(); }

}  // namespace engine
