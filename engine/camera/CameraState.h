#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// What a virtual camera hands the real one each frame.
struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Vertical, in degrees.
    float fieldOfView = 60.0f;

    /// Position and field of view linearly, rotation along the shorter arc.
    static CameraState Lerp(const CameraState& from, const CameraState& to, float t) {
        return {glm::mix(from.position, to.position, t), glm::slerp(from.rotation, to.rotation, t),
                from.fieldOfView + (to.fieldOfView - from.fieldOfView) * t};
    }
};

/// The steps of a virtual camera's pipeline, in the order they run each frame.
enum class CameraStage {
    Body,      // places the camera (follow target and offset, damping)
    Aim,       // turns it (look-at target)
    Noise,     // adds the shake
    Finalize,  // last word before the state goes to the camera
};

}  // namespace engine
