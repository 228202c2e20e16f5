#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace engine {

namespace {

// The key pair around `seconds`: index of the left key and the blend toward the right.
// Outside the keyed range the nearest key holds.
struct Segment {
    size_t left;
    float t;
};

Segment Locate(const std::vector<float>& times, float seconds) {
    if (times.size() < 2 || seconds <= times.front()) return {0, 0.0f};
    if (seconds >= times.back()) return {times.size() - 1, 0.0f};
    size_t right = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), seconds) - times.begin());
    size_t left = right - 1;
    float span = times[right] - times[left];
    return {left, span > 0.0f ? (seconds - times[left]) / span : 0.0f};
}

}  // namespace

glm::vec3 AnimationCurve::SampleVector(float seconds) const {
    Segment s = Locate(times, seconds);
    if (s.t <= 0.0f) return values[s.left];
    return glm::mix(values[s.left], values[s.left + 1], s.t);
}

glm::quat AnimationCurve::SampleRotation(float seconds) const {
    Segment s = Locate(times, seconds);
    if (s.t <= 0.0f || values[s.left] == values[s.left + 1]) return rotations[s.left];
    return Transform::EulerToQuat(glm::mix(values[s.left], values[s.left + 1], s.t));
}

}  // namespace engine
