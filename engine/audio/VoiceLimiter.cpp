/*
 * Keeps, for each sound id, the time of its last start and the end times of its voices. TryStart
 * drops the ended ones, then counts the rest against the limit. Until Reset sizes the table, every
 * id is refused.
 */
#include "engine/audio/VoiceLimiter.h"

#include <algorithm>

namespace engine {

void VoiceLimiter::Reset(int soundCount) {
    _sounds.assign(static_cast<size_t>(std::max(soundCount, 0)), SoundVoices{});
}

bool VoiceLimiter::TryStart(int sound, double now, double lengthSeconds, const Limits& limits) {
    if (sound < 0 || static_cast<size_t>(sound) >= _sounds.size() || limits.voiceLimit <= 0) return false;
    SoundVoices& voices = _sounds[static_cast<size_t>(sound)];
    // A refused try leaves lastStart alone: with a 0.1 s interval and a start at 1.0, 1.05 fails
    // but 1.2 may pass.
    if (now - voices.lastStart < limits.minIntervalSeconds) return false;
    std::erase_if(voices.endTimes, [now](double end) { return end <= now; });
    if (static_cast<int>(voices.endTimes.size()) >= limits.voiceLimit) return false;
    voices.lastStart = now;
    voices.endTimes.push_back(now + std::max(lengthSeconds, 0.0));
    return true;
}

int VoiceLimiter::VoicesAt(int sound, double now) const {
    if (sound < 0 || static_cast<size_t>(sound) >= _sounds.size()) return 0;
    const auto& ends = _sounds[static_cast<size_t>(sound)].endTimes;
    return static_cast<int>(std::count_if(ends.begin(), ends.end(), [now](double end) { return end > now; }));
}

}  // namespace engine
