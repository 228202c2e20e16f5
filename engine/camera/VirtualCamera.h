#pragma once
#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/camera/VirtualCameraBase.h"
#include "engine/scene/Ref.h"

namespace engine {

class Transform;

/// Where a virtual camera's follow offset is measured.
enum class FollowOffsetSpace {
    World,   // fixed world axes: the camera keeps its bearing while the target turns
    Target,  // the target's axes: the camera swings round behind a turning target
};

/// A camera position the brain can show: follows a target at an offset with per-axis
/// damping, optionally looks at a second target, and carries a lens. The pipeline runs
/// Body, Aim, Noise and Finalize; the CameraExtension components on its object are
/// called after each stage, and a CameraNoise on it shakes the Noise stage.
/// Its own transform is kept at the unshaken pose.
class VirtualCamera : public VirtualCameraBase {
public:
    static void Describe(SchemaBuilder<VirtualCamera> schema);
    VirtualCamera() = default;

    Transform* follow() const { return _follow.Get(); }
    void SetFollow(Transform* target) { _follow = target; }
    Transform* lookAt() const { return _lookAt.Get(); }
    void SetLookAt(Transform* target) { _lookAt = target; }

    const glm::vec3& followOffset() const { return _followOffset; }
    void SetFollowOffset(const glm::vec3& offset) { _followOffset = offset; }
    FollowOffsetSpace offsetSpace() const { return _offsetSpace; }
    void SetOffsetSpace(FollowOffsetSpace space) { _offsetSpace = space; }
    /// Seconds to close 99% of the gap to the wanted position, per axis of the offset
    /// space; 0 follows rigidly.
    const glm::vec3& damping() const { return _damping; }
    void SetDamping(const glm::vec3& seconds) { _damping = seconds; }
    /// The same for turning towards the look-at target.
    float aimDamping() const { return _aimDamping; }
    void SetAimDamping(float seconds) { _aimDamping = seconds; }

    /// Vertical, in degrees.
    float fieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }

    /// The fraction of a gap that damping of `seconds` closes in `dt`.
    static float DampingFactor(float seconds, float dt);

protected:
    CameraState ComputeState(float dt, bool previousValid) override;

private:
    void RunExtensions(CameraStage stage, CameraState& state, float dt);

    Ref<Transform> _follow;
    Ref<Transform> _lookAt;
    glm::vec3 _followOffset{0.0f, 0.0f, -10.0f};
    FollowOffsetSpace _offsetSpace = FollowOffsetSpace::World;
    glm::vec3 _damping{0.0f};
    float _aimDamping = 0.0f;
    float _fieldOfView = 60.0f;
};

}  // namespace engine
