#include <array>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/data/Schema.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/StateDrivenCamera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/runtime/EngineComponents.h"

namespace engine {

template <>
struct EnumNames<FollowOffsetSpace> {
    static constexpr std::array names{"World", "Target"};
};
template <>
struct EnumNames<ParticleSimulationSpace> {
    static constexpr std::array names{"Local", "World"};
};
template <>
struct EnumNames<ParticleShape> {
    static constexpr std::array names{"Cone", "Sphere"};
};

namespace {

void CheckFieldOfView(float degrees, LoadContext& ctx, const std::string& pointer) {
    if (!(degrees > 0.0f && degrees < 180.0f)) ctx.Error(pointer, "must be between 0 and 180 degrees");
}

void CheckNotNegative(float value, LoadContext& ctx, const std::string& pointer) {
    if (value < 0.0f) ctx.Error(pointer, "must not be negative");
}

}  // namespace

void RegisterCameraComponents() {
    RegisterComponent<Camera>("Camera")
        .Field("fieldOfView", &Camera::_fieldOfView)
        .Field("nearClipPlane", &Camera::_nearClipPlane)
        .Field("farClipPlane", &Camera::_farClipPlane)
        .Field("backgroundColor", &Camera::_backgroundColor)
        .Check([](const Camera& c, LoadContext& ctx, const std::string& p) {
            CheckFieldOfView(c._fieldOfView, ctx, p + "/fieldOfView");
            if (!(c._nearClipPlane > 0.0f)) ctx.Error(p + "/nearClipPlane", "must be above 0");
            if (!(c._farClipPlane > c._nearClipPlane)) ctx.Error(p + "/farClipPlane", "must be beyond nearClipPlane");
        });

    RegisterComponent<CameraBrain>("CameraBrain")
        .Field("defaultBlend", &CameraBrain::_defaultBlend)
        .Field("ignoreTimeScale", &CameraBrain::_ignoreTimeScale)
        .Check([](const CameraBrain& b, LoadContext& ctx, const std::string& p) {
            CheckNotNegative(b._defaultBlend, ctx, p + "/defaultBlend");
        });

    RegisterComponent<VirtualCamera>("VirtualCamera")
        .Field("priority", &VirtualCamera::_priority)
        .Field("follow", &VirtualCamera::_follow)
        .Field("lookAt", &VirtualCamera::_lookAt)
        .Field("followOffset", &VirtualCamera::_followOffset)
        .Field("offsetSpace", &VirtualCamera::_offsetSpace)
        .Field("damping", &VirtualCamera::_damping)
        .Field("aimDamping", &VirtualCamera::_aimDamping)
        .Field("fieldOfView", &VirtualCamera::_fieldOfView)
        .Check([](const VirtualCamera& v, LoadContext& ctx, const std::string& p) {
            CheckFieldOfView(v._fieldOfView, ctx, p + "/fieldOfView");
            for (int axis = 0; axis < 3; ++axis)
                CheckNotNegative(v._damping[axis], ctx, p + "/damping/" + std::to_string(axis));
            CheckNotNegative(v._aimDamping, ctx, p + "/aimDamping");
        });

    RegisterComponent<CameraNoise>("CameraNoise")
        .Field("amplitudeGain", &CameraNoise::_amplitudeGain)
        .Field("frequencyGain", &CameraNoise::_frequencyGain)
        .Field("positionAmplitude", &CameraNoise::_positionAmplitude)
        .Field("rotationAmplitude", &CameraNoise::_rotationAmplitude)
        .Field("frequency", &CameraNoise::_frequency)
        .Check([](const CameraNoise& n, LoadContext& ctx, const std::string& p) {
            CheckNotNegative(n._frequency, ctx, p + "/frequency");
        });

    RegisterRecord<StateCameraInstruction>("StateCameraInstruction")
        .Field("state", &StateCameraInstruction::state)
        .Field("camera", &StateCameraInstruction::camera)
        .Check([](const StateCameraInstruction& i, LoadContext& ctx, const std::string& p) {
            if (i.state.empty()) ctx.Error(p + "/state", "names no animator state");
        });
    RegisterComponent<StateDrivenCamera>("StateDrivenCamera")
        .Field("priority", &StateDrivenCamera::_priority)
        .Field("animator", &StateDrivenCamera::_animator)
        .Field("layer", &StateDrivenCamera::_layer)
        .Field("instructions", &StateDrivenCamera::_instructions)
        .Field("defaultCamera", &StateDrivenCamera::_defaultCamera)
        .Field("defaultBlend", &StateDrivenCamera::_defaultBlend)
        .Check([](const StateDrivenCamera& s, LoadContext& ctx, const std::string& p) {
            if (s._layer < 0) ctx.Error(p + "/layer", "must not be negative");
            CheckNotNegative(s._defaultBlend, ctx, p + "/defaultBlend");
        });

    RegisterRecord<ParticleBurst>("ParticleBurst")
        .Field("time", &ParticleBurst::time)
        .Field("count", &ParticleBurst::count)
        .Check([](const ParticleBurst& b, LoadContext& ctx, const std::string& p) {
            CheckNotNegative(b.time, ctx, p + "/time");
            if (b.count < 0) ctx.Error(p + "/count", "must not be negative");
        });
    RegisterRecord<ParticleColorOverLifetime>("ParticleColorOverLifetime")
        .Field("start", &ParticleColorOverLifetime::start)
        .Field("end", &ParticleColorOverLifetime::end);
    RegisterComponent<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::_duration)
        .Field("looping", &ParticleSystem::_looping)
        .Field("startLifetime", &ParticleSystem::_startLifetime)
        .Field("startSpeed", &ParticleSystem::_startSpeed)
        .Field("startSize", &ParticleSystem::_startSize)
        .Field("startColor", &ParticleSystem::_startColor)
        .Field("rateOverTime", &ParticleSystem::_rateOverTime)
        .Field("bursts", &ParticleSystem::_bursts)
        .Field("shape", &ParticleSystem::_shape)
        .Field("angle", &ParticleSystem::_angle)
        .Field("radius", &ParticleSystem::_radius)
        .Field("gravityModifier", &ParticleSystem::_gravityModifier)
        .Field("sizeOverLifetime", &ParticleSystem::_sizeOverLifetime)
        .Field("colorOverLifetime", &ParticleSystem::_colorOverLifetime)
        .Field("simulationSpace", &ParticleSystem::_simulationSpace)
        .Field("playOnAwake", &ParticleSystem::_playOnAwake)
        .Field("maxParticles", &ParticleSystem::_maxParticles)
        .Check([](const ParticleSystem& s, LoadContext& ctx, const std::string& p) {
            if (!(s._duration > 0.0f)) ctx.Error(p + "/duration", "must be above 0");
            if (!(s._startLifetime > 0.0f)) ctx.Error(p + "/startLifetime", "must be above 0");
            CheckNotNegative(s._startSize, ctx, p + "/startSize");
            CheckNotNegative(s._rateOverTime, ctx, p + "/rateOverTime");
            if (s._angle < 0.0f || s._angle > 180.0f) ctx.Error(p + "/angle", "must be between 0 and 180 degrees");
            CheckNotNegative(s._radius, ctx, p + "/radius");
            if (s._maxParticles < 0) ctx.Error(p + "/maxParticles", "must not be negative");
            for (size_t i = 0; i < s._bursts.size(); ++i)
                if (s._bursts[i].time >= s._duration)
                    ctx.Warning(p + "/bursts/" + std::to_string(i) + "/time", "lies past the duration and never fires");
        });
}

}  // namespace engine
