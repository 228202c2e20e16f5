/*
 * Works out a camera's pose each frame: it starts from the object's transform, moves towards the
 * follow offset, turns towards the look-at target and adds noise last. The transform is also the
 * memory between frames, read at the start of ComputeState and written back before the noise. What
 * extensions change in the state during Body or Aim is therefore carried into the next frame,
 * while changes made in Noise or Finalize last for one frame.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>

#include "engine/data/Schema.h"
#include "engine/camera/CameraExtension.h"
#include "engine/camera/CameraNoise.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// ln(100): the exponent at which an exponential approach has closed 99% of its gap.
constexpr float kDampingExponent = 4.60517019f;

// Each axis closes at its own rate: with seconds (0, 1, 1) the x gap closes at once while y and z
// trail behind.
glm::vec3 DampPerAxis(const glm::vec3& gap, const glm::vec3& seconds, float dt) {
    return {gap.x * VirtualCamera::DampingFactor(seconds.x, dt), gap.y * VirtualCamera::DampingFactor(seconds.y, dt),
            gap.z * VirtualCamera::DampingFactor(seconds.z, dt)};
}

// A direction shorter than about 1e-6 has no usable heading, so the fallback is kept. Within about
// 0.8 degrees of vertical the y axis is nearly parallel to the view, so z serves as up instead.
glm::quat LookRotation(const glm::vec3& direction, const glm::quat& fallback) {
    if (glm::dot(direction, direction) < 1e-12f) return fallback;
    glm::vec3 dir = glm::normalize(direction);
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    if (std::abs(dir.y) > 0.9999f) up = glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::quatLookAtLH(dir, up);
}

}  // namespace

// With seconds = 1 and dt = 0.5 the exponent is about -2.3, which leaves 10% of the gap; a second
// such step leaves 1%, the same as one step of a full second. Zero seconds is tested first, so
// rigid following holds even when dt is 0 and nothing is divided by zero.
float VirtualCamera::DampingFactor(float seconds, float dt) {
    if (seconds <= 0.0f) return 1.0f;
    if (dt <= 0.0f) return 0.0f;
    // Exponential, so the result does not depend on how the time is cut into frames.
    return 1.0f - std::exp(-kDampingExponent * dt / seconds);
}

CameraState VirtualCamera::ComputeState(float dt, bool previousValid) {
    Transform& self = transform();
    CameraState state;
    state.position = self.position();
    state.rotation = self.rotation();
    state.fieldOfView = _fieldOfView;

    if (Transform* target = _follow.Get()) {
        const bool targetSpace = _offsetSpace == FollowOffsetSpace::Target;
        const glm::quat axes = targetSpace ? target->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        const glm::vec3 wanted = target->position() + axes * _followOffset;
        if (previousValid) {
            // The gap is turned into the offset's axes, damped there and turned back. In Target
            // space the z damping thus acts along the target's own forward axis, whichever way it
            // faces.
            glm::vec3 gap = glm::inverse(axes) * (wanted - state.position);
            state.position += axes * DampPerAxis(gap, _damping, dt);
        } else {
            state.position = wanted;
        }
    }
    RunExtensions(CameraStage::Body, state, dt);

    if (Transform* target = _lookAt.Get()) {
        // Aims from the position the Body stage has just produced, so this must stay after the
        // follow step and its extensions.
        glm::quat wanted = LookRotation(target->position() - state.position, state.rotation);
        state.rotation = previousValid ? glm::slerp(state.rotation, wanted, DampingFactor(_aimDamping, dt)) : wanted;
    }
    RunExtensions(CameraStage::Aim, state, dt);

    // Damping next frame starts from the steady pose, never from a shaken one.
    self.SetPositionAndRotation(state.position, state.rotation);

    if (auto* noise = GetComponent<CameraNoise>(); noise && noise->isActiveAndEnabled()) noise->Apply(state, dt);
    RunExtensions(CameraStage::Noise, state, dt);
    RunExtensions(CameraStage::Finalize, state, dt);
    return state;
}

void VirtualCamera::RunExtensions(CameraStage stage, CameraState& state, float dt) {
    for (const auto& component : gameObject().components()) {
        auto* extension = dynamic_cast<CameraExtension*>(component.get());
        if (extension && extension->isActiveAndEnabled()) extension->PostPipelineStage(*this, stage, state, dt);
    }
}

namespace {

void CheckNotNegative(float value, LoadContext& ctx, const std::string& pointer) {
    if (value < 0.0f) ctx.Error(pointer, "must not be negative");
}

}  // namespace

template <>
struct EnumNames<FollowOffsetSpace> {
    static constexpr std::array names{"World", "Target"};
};

void VirtualCamera::Describe(SchemaBuilder<VirtualCamera> schema) {
    VirtualCameraBase::Describe(schema.As<VirtualCameraBase>());
    schema.Field("follow", &VirtualCamera::_follow)
        .Field("lookAt", &VirtualCamera::_lookAt)
        .Field("followOffset", &VirtualCamera::_followOffset)
        .Field("offsetSpace", &VirtualCamera::_offsetSpace)
        .Field("damping", &VirtualCamera::_damping)
        .Field("aimDamping", &VirtualCamera::_aimDamping)
        .Field("fieldOfView", &VirtualCamera::_fieldOfView)
        .Check([](const VirtualCamera& v, LoadContext& ctx, const std::string& p) {
            // Written as a negated range so that NaN, which fails both comparisons, is reported
            // too.
            if (!(v._fieldOfView > 0.0f && v._fieldOfView < 180.0f)) ctx.Error(p + "/fieldOfView", "must be between 0 and 180 degrees");
            for (int axis = 0; axis < 3; ++axis)
                CheckNotNegative(v._damping[axis], ctx, p + "/damping/" + std::to_string(axis));
            CheckNotNegative(v._aimDamping, ctx, p + "/aimDamping");
        });
}

}  // namespace engine
