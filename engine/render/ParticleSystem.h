#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"

namespace engine {

/// Where live particles are simulated.
enum class ParticleSimulationSpace {
    Local,  // they move with the system's object (a trail that follows the character)
    World,  // they stay where they were emitted (smoke left behind)
};

/// The volume new particles leave from, around the system's forward (+Z).
enum class ParticleShape {
    Cone,    // within `angle` degrees of forward, from a disc of `radius`
    Sphere,  // in every direction, from a ball of `radius`
};

/// `count` particles at `time` seconds into each cycle.
struct ParticleBurst {
    static void Describe(SchemaBuilder<ParticleBurst> schema);
    float time = 0.0f;
    int count = 10;
};

/// Multipliers of the start colour at the birth and the death of a particle.
struct ParticleColorOverLifetime {
    static void Describe(SchemaBuilder<ParticleColorOverLifetime> schema);
    glm::vec4 start{1.0f};
    glm::vec4 end{1.0f};
};

/// Emits and moves simple particles; the renderer draws them as camera-facing quads.
/// The simulation runs in Update on scaled time and keeps its storage once reserved.
class ParticleSystem : public Component {
public:
    static void Describe(SchemaBuilder<ParticleSystem> schema);
    struct Particle {
        /// World space, or relative to the system's transform when !worldSpace().
        glm::vec3 position{0.0f};
        float size = 1.0f;
        glm::vec4 color{1.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    ParticleSystem() = default;

    /// Starts emitting from the top of a cycle, or resumes a paused system where it was.
    void Play();
    /// Freezes emission and every live particle in place until Play.
    void Pause();
    /// No new particles; the live ones run out their lives.
    void Stop();
    /// Removes every live particle.
    void Clear();
    /// Emits `count` particles now, whatever the play state (up to maxParticles).
    void Emit(int count);

    /// Emitting, or live particles still moving, and not paused.
    bool isPlaying() const { return !_paused && (_emitting || !_particles.empty()); }
    bool isPaused() const { return _paused; }
    bool isEmitting() const { return _emitting && !_paused; }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    /// Every enabled system on an active object, in the order they were enabled: what
    /// the renderer draws, without walking the scene.
    static const std::vector<ParticleSystem*>& enabledSystems();
    const std::vector<Particle>& particles() const { return _particles; }
    bool worldSpace() const { return _simulationSpace == ParticleSimulationSpace::World; }
    /// Seconds into the current cycle.
    float time() const { return _time; }

    // Designer settings, also settable from code.
    void SetDuration(float seconds) { _duration = seconds; }
    void SetLooping(bool looping) { _looping = looping; }
    void SetStartLifetime(float seconds) { _startLifetime = seconds; }
    void SetStartSpeed(float speed) { _startSpeed = speed; }
    void SetStartSize(float size) { _startSize = size; }
    void SetStartColor(const glm::vec4& rgba) { _startColor = rgba; }
    const glm::vec4& startColor() const { return _startColor; }
    void SetRateOverTime(float perSecond) { _rateOverTime = perSecond; }
    void SetBursts(std::vector<ParticleBurst> bursts) { _bursts = std::move(bursts); }
    void SetShape(ParticleShape shape, float angleDegrees, float radius) {
        _shape = shape;
        _angle = angleDegrees;
        _radius = radius;
    }
    void SetGravityModifier(float modifier) { _gravityModifier = modifier; }
    void SetSizeOverLifetime(const glm::vec2& startToEnd) { _sizeOverLifetime = startToEnd; }
    void SetColorOverLifetime(const ParticleColorOverLifetime& colors) { _colorOverLifetime = colors; }
    void SetSimulationSpace(ParticleSimulationSpace space) { _simulationSpace = space; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    void SetMaxParticles(int count);
    float duration() const { return _duration; }
    bool looping() const { return _looping; }
    int maxParticles() const { return _maxParticles; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Null where a system was disabled, closed up when next read: a horde's effects
    // leave one by one at an unload, and a search-and-shift each was quadratic.
    static inline std::vector<ParticleSystem*> _enabledSystems;
    static inline bool _enabledHoles = false;
    int _enabledIndex = -1;

    void Simulate(float dt);
    void RunEmission(float dt);
    void FireBursts(float from, float to);
    void Spawn(int count);

    float _duration = 5.0f;
    bool _looping = true;
    float _startLifetime = 5.0f;
    float _startSpeed = 5.0f;
    float _startSize = 1.0f;
    glm::vec4 _startColor{1.0f};
    float _rateOverTime = 10.0f;
    std::vector<ParticleBurst> _bursts;
    ParticleShape _shape = ParticleShape::Cone;
    float _angle = 25.0f;
    float _radius = 0.0f;
    float _gravityModifier = 0.0f;
    glm::vec2 _sizeOverLifetime{1.0f, 1.0f};
    ParticleColorOverLifetime _colorOverLifetime;
    ParticleSimulationSpace _simulationSpace = ParticleSimulationSpace::Local;
    bool _playOnAwake = true;
    int _maxParticles = 1000;

    std::vector<Particle> _particles;
    bool _emitting = false;
    bool _paused = false;
    float _time = 0.0f;
    double _rateCarry = 0.0;  // fractional particles owed by the rate, so low rates still emit
};

}  // namespace engine
