#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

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

// Transform::EulerToQuat (Y * X * Z) multiplied out: sampling runs it for every keyed
// rotation of every animator each frame.
glm::quat EulerDegreesToQuat(const glm::vec3& degrees) {
    const glm::vec3 half = glm::radians(degrees) * 0.5f;
    const float cx = std::cos(half.x), sx = std::sin(half.x);
    const float cy = std::cos(half.y), sy = std::sin(half.y);
    const float cz = std::cos(half.z), sz = std::sin(half.z);
    const float w = cy * cx, x = cy * sx, y = cx * sy, z = -sx * sy;  // Y * X
    return glm::quat(w * cz - z * sz, cz * x + sz * y, cz * y - sz * x, w * sz + cz * z);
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
    return EulerDegreesToQuat(glm::mix(values[s.left], values[s.left + 1], s.t));
}

}  // namespace engine
