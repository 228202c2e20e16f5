#include "engine/render/ParticleSystem.h"

#include <vector>

#include <algorithm>
#include <cmath>

#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr float kTwoPi = 6.2831853f;
// Matches the physics world's default, so a gravity modifier of 1 falls like a body.
constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};

}  // namespace


// Storage grows with the first emissions and then stays: reserving the cap up front
// held 52 KB for each of a zombie's idle effects and spread a horde over gigabytes.
void ParticleSystem::SetMaxParticles(int count) {
    _maxParticles = std::max(count, 0);
    if (particleCount() > _maxParticles) _particles.resize(static_cast<size_t>(_maxParticles));
}

void ParticleSystem::OnEnable() {
    _enabledIndex = static_cast<int>(_enabledSystems.size());
    _enabledSystems.push_back(this);
    if (_playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    if (_enabledIndex >= 0 && _enabledIndex < static_cast<int>(_enabledSystems.size()) &&
        _enabledSystems[_enabledIndex] == this) {
        _enabledSystems[_enabledIndex] = nullptr;
        _enabledHoles = true;
    }
    _enabledIndex = -1;
    // A pooled effect switched off must come back clean, not with last use's sparks.
    _emitting = false;
    _paused = false;
    Clear();
}

const std::vector<ParticleSystem*>& ParticleSystem::enabledSystems() {
    if (_enabledHoles) {
        std::erase(_enabledSystems, nullptr);
        for (size_t i = 0; i < _enabledSystems.size(); ++i) _enabledSystems[i]->_enabledIndex = static_cast<int>(i);
        _enabledHoles = false;
    }
    return _enabledSystems;
}

void ParticleSystem::Play() {
    SetWantsUpdate(true);
    _paused = false;
    if (_emitting) return;  // resumed, or already playing: carry on where it was
    _emitting = true;
    _time = 0.0f;
    _rateCarry = 0.0;
}

void ParticleSystem::Pause() { _paused = true; }

void ParticleSystem::Stop() { _emitting = false; }

void ParticleSystem::Clear() { _particles.clear(); }

void ParticleSystem::Emit(int count) { Spawn(count); }

void ParticleSystem::Update() {
    // Every zombie carries a handful of effects that sit idle until a hit or a death:
    // an idle one leaves the frame until Play or Emit gives it work.
    if (_paused) {
        SetWantsUpdate(false);
        return;
    }
    const float dt = Time::deltaTime();
    Simulate(dt);
    if (_emitting) RunEmission(dt);
    if (!_emitting && _particles.empty()) SetWantsUpdate(false);
}

void ParticleSystem::Simulate(float dt) {
    if (_particles.empty()) return;
    glm::vec3 gravity = kGravity * _gravityModifier;
    if (!worldSpace()) gravity = glm::inverse(transform().rotation()) * gravity;
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Order does not matter to drawing: swap the last one in and free nothing.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float t = p.age / p.lifetime;
        p.size = _startSize * (_sizeOverLifetime.x + (_sizeOverLifetime.y - _sizeOverLifetime.x) * t);
        p.color = _startColor * glm::mix(_colorOverLifetime.start, _colorOverLifetime.end, t);
        ++i;
    }
}

void ParticleSystem::RunEmission(float dt) {
    if (_duration <= 0.0f) {
        // An empty cycle emits nothing and would loop for ever on the spot.
        _emitting = false;
        return;
    }
    float remaining = dt;
    // A very long frame over a very short cycle is cut off rather than looping on.
    for (int cycles = 0; remaining > 0.0f && _emitting && cycles < 1000; ++cycles) {
        const float untilEnd = _duration - _time;
        const bool reachesEnd = remaining >= untilEnd;
        const float step = reachesEnd ? untilEnd : remaining;
        const float from = _time;
        _time = reachesEnd ? _duration : _time + step;
        remaining = reachesEnd ? remaining - untilEnd : 0.0f;
        FireBursts(from, _time);
        _rateCarry += static_cast<double>(_rateOverTime) * step;
        // The small allowance absorbs float drift: 60 frames of 1/60 s at 10 per second is 10.
        const int due = static_cast<int>(std::floor(_rateCarry + 1e-4));
        if (due > 0) {
            _rateCarry -= due;
            Spawn(due);
        }
        if (_time >= _duration) {
            if (_looping) {
                _time = 0.0f;
            } else {
                _time = _duration;
                _emitting = false;
            }
        }
    }
}

void ParticleSystem::FireBursts(float from, float to) {
    for (const ParticleBurst& burst : _bursts)
        if (burst.time >= from && burst.time < to) Spawn(burst.count);
}

void ParticleSystem::Spawn(int count) {
    count = std::min(count, _maxParticles - particleCount());
    if (count <= 0) return;
    SetWantsUpdate(true);
    const Transform& t = transform();
    // Sparks draw from a stream of their own so adding an effect never shifts gameplay.
    RandomStream& random = Random::Visual();
    const float cosMax = std::cos(glm::radians(std::clamp(_angle, 0.0f, 180.0f)));
    for (int i = 0; i < count; ++i) {
        glm::vec3 direction;
        glm::vec3 origin;
        const float phi = random.Range(0.0f, kTwoPi);
        if (_shape == ParticleShape::Sphere) {
            const float cosTheta = random.Range(-1.0f, 1.0f);
            const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
            direction = {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
            origin = direction * (_radius * std::cbrt(random.value()));
        } else {
            // Uniform over the cap of directions, leaning outwards from where it left the disc.
            const float cosTheta = random.Range(cosMax, 1.0f);
            const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
            direction = {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
            const float r = _radius * std::sqrt(random.value());
            origin = {r * std::cos(phi), r * std::sin(phi), 0.0f};
        }
        Particle p;
        if (worldSpace()) {
            p.position = t.TransformPoint(origin);
            p.velocity = t.TransformDirection(direction) * _startSpeed;
        } else {
            p.position = origin;
            p.velocity = direction * _startSpeed;
        }
        p.size = _startSize * _sizeOverLifetime.x;
        p.color = _startColor * _colorOverLifetime.start;
        p.lifetime = _startLifetime > 0.0f ? _startLifetime : 1e-4f;
        _particles.push_back(p);
    }
}

namespace {

void CheckNotNegative(float value, LoadContext& ctx, const std::string& pointer) {
    if (value < 0.0f) ctx.Error(pointer, "must not be negative");
}

}  // namespace

template <>
struct EnumNames<ParticleSimulationSpace> {
    static constexpr std::array names{"Local", "World"};
};
template <>
struct EnumNames<ParticleShape> {
    static constexpr std::array names{"Cone", "Sphere"};
};

void ParticleBurst::Describe(SchemaBuilder<ParticleBurst> schema) {
    schema.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count).Check([](const ParticleBurst& b, LoadContext& ctx, const std::string& p) {
        CheckNotNegative(b.time, ctx, p + "/time");
        if (b.count < 0) ctx.Error(p + "/count", "must not be negative");
    });
}

void ParticleColorOverLifetime::Describe(SchemaBuilder<ParticleColorOverLifetime> schema) {
    schema.Field("start", &ParticleColorOverLifetime::start).Field("end", &ParticleColorOverLifetime::end);
}

void ParticleSystem::Describe(SchemaBuilder<ParticleSystem> schema) {
    schema.Field("duration", &ParticleSystem::_duration)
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
