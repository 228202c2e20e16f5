#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/NamedFunctions.h"

namespace engine {

/// Which local property of a child a curve drives.
enum class AnimatedProperty { Position, Rotation, Scale };

/// Keys of one property of one child, linearly interpolated. Rotations are keyed as
/// Euler degrees and interpolated as such, so a key pair 0 -> 360 spins a full turn.
struct AnimationCurve {
    int slot = -1;  // the controller's binding slot (child path + property)
    std::vector<float> times;  // ascending seconds
    std::vector<glm::vec3> values;
    std::vector<glm::quat> rotations;  // the keys as quaternions, for rotation curves

    glm::vec3 SampleVector(float seconds) const;
    glm::quat SampleRotation(float seconds) const;
};

/// A call into the animated object when playback passes `timeSeconds`.
struct AnimationEvent {
    float timeSeconds = 0.0f;
    std::string function;
    CallArgument argument;
};

struct AnimationClip {
    std::string name;
    float lengthSeconds = 1.0f;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time
};

}  // namespace engine
