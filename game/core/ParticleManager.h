#pragma once
#include "game/core/Singleton.h"

namespace engine {
class ParticleSystem;
}

/// Plays and stops particle systems for designer-bound events: data calls "PlayParticle"
/// or "StopParticle" on its object with the system's object.
class ParticleManager : public Singleton<ParticleManager> {
public:
    void PlayParticle(engine::ParticleSystem* particle);
    void StopParticle(engine::ParticleSystem* particle);
    void Awake() override;
};
