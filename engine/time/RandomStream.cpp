#include "engine/time/RandomStream.h"

#include <cmath>
#include <utility>

namespace engine {

float RandomStream::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // uniform_real_distribution leaves the upper bound out; widen it by one ulp to keep it in.
    std::uniform_real_distribution<float> dist(min, std::nextafter(max, INFINITY));
    float v = dist(_engine);
    return v > max ? max : v;
}

int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<int> dist(min, max - 1);
    return dist(_engine);
}

}  // namespace engine
