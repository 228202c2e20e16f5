#include "engine/time/Random.h"

namespace engine {

namespace {

// Seeding the visual stream with the run's seed itself would replay the gameplay
// sequence in the sparks; a salted seed sequence keeps the two unrelated.
constexpr uint32_t kVisualSalt = 0x5eed7a11u;

uint32_t VisualSeed(uint32_t seed) {
    std::seed_seq sequence{seed, kVisualSalt};
    uint32_t out = 0;
    sequence.generate(&out, &out + 1);
    return out;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    Gameplay().Seed(seed);
    Visual().Seed(VisualSeed(seed));
}

RandomStream& Random::Gameplay() {
    static RandomStream stream(12345u);
    return stream;
}

RandomStream& Random::Visual() {
    static RandomStream stream(VisualSeed(12345u));
    return stream;
}

}  // namespace engine
