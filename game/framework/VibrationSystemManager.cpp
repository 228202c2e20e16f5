#include "game/framework/VibrationSystemManager.h"

#include "engine/platform/Haptics.h"

namespace Zanthe::VibrationSystem {

const char* VibrationSystemManager::PatternName(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Selection: return "Selection";
        case HapticPattern::Success: return "Success";
        case HapticPattern::Warning: return "Warning";
        case HapticPattern::Failure: return "Failure";
        case HapticPattern::LightImpact: return "LightImpact";
        case HapticPattern::MediumImpact: return "MediumImpact";
        case HapticPattern::HeavyImpact: return "HeavyImpact";
        case HapticPattern::RigidImpact: return "RigidImpact";
        case HapticPattern::SoftImpact: return "SoftImpact";
        case HapticPattern::None: break;
    }
    return "";
}

void VibrationSystemManager::Vibrate(HapticPattern pattern) {
    const char* name = PatternName(pattern);
    if (*name) engine::Haptics::Play(name);
}

}  // namespace Zanthe::VibrationSystem
