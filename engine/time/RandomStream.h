#pragma once
#include <cstdint>
#include <random>

namespace engine {

/// One seeded sequence of uniform draws. Separate streams keep one kind of draw from
/// shifting another: a new spark effect must not change where the next zombie spawns.
class RandomStream {
public:
    explicit RandomStream(uint32_t seed = 12345u) : _engine(seed) {}

    void Seed(uint32_t seed) { _engine.seed(seed); }
    /// Uniform in [min, max], both bounds included.
    float Range(float min, float max);
    /// Uniform in [min, max), the upper bound excluded; returns min when max <= min.
    int Range(int min, int max);
    float value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937 _engine;
};

}  // namespace engine
