#pragma once
#include <cstdint>

#include "engine/time/RandomStream.h"

namespace engine {

/// The game's random sources. Seeded by the runtime so a headless run repeats exactly.
/// Gameplay draws from the static functions; effects that are only seen draw from
/// Visual(), so how many particles a scene has never changes a seeded run's gameplay.
class Random {
public:
    /// Seeds both streams from the run's seed, so pictures repeat as well as gameplay.
    static void InitState(uint32_t seed);
    /// Uniform in [min, max], both bounds included.
    static float Range(float min, float max) { return Gameplay().Range(min, max); }
    /// Uniform in [min, max), the upper bound excluded; returns min when max <= min.
    static int Range(int min, int max) { return Gameplay().Range(min, max); }
    static float value() { return Range(0.0f, 1.0f); }

    /// Draws for particles and other looks that no gameplay reads back.
    static RandomStream& Visual();

private:
    static RandomStream& Gameplay();
};

}  // namespace engine
