#pragma once
#include <vector>

namespace engine {

/// Decides whether one more playing of a sound may start: at most `voiceLimit` at once and
/// none sooner than `minIntervalSeconds` after the last one, so a horde dying in one frame
/// sounds like a few deaths, not a wall of noise. Pure bookkeeping on a clock it is given.
class VoiceLimiter {
public:
    struct Limits {
        int voiceLimit = 4;               // 0 or less: the sound never plays
        double minIntervalSeconds = 0.0;  // between two starts of the same sound
    };

    /// Forgets every sound; `soundCount` sounds are known from now on, ids 0..soundCount-1.
    void Reset(int soundCount);
    /// True (and the voice counted until `now + lengthSeconds`) when the sound may start now.
    bool TryStart(int sound, double now, double lengthSeconds, const Limits& limits);
    /// Voices of `sound` still sounding at `now`.
    int VoicesAt(int sound, double now) const;

private:
    struct SoundVoices {
        double lastStart = -1e30;
        std::vector<double> endTimes;  // one per voice started and not yet known to have ended
    };
    std::vector<SoundVoices> _sounds;
};

}  // namespace engine
