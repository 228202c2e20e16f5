#include "engine/time/Random.h"

#include <cmath>

namespace engine {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(12345u);
    return engine;
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // uniform_real_distribution leaves the upper bound out; widen it by one ulp to keep it in.
    std::uniform_real_distribution<float> dist(min, std::nextafter(max, INFINITY));
    float v = dist(Engine());
    return v > max ? max : v;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(Engine());
}

}  // namespace engine
