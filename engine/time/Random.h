#pragma once
#include <cstdint>
#include <random>

namespace engine {

/// The game's one random source. Seeded by the runtime so a headless run repeats exactly.
class Random {
public:
    static void InitState(uint32_t seed) { Engine().seed(seed); }
    /// Uniform in [min, max], both bounds included.
    static float Range(float min, float max);
    /// Uniform in [min, max), the upper bound excluded; returns min when max <= min.
    static int Range(int min, int max);
    static float value() { return Range(0.0f, 1.0f); }

private:
    static std::mt19937& Engine();
};

}  // namespace engine
