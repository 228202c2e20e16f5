#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace Zanthe::AbstractSystem {

/// Base of an object's effects: pauses its particle systems with the game and plays
/// them all again when the game goes on. The subclass fills the list when it sets itself
/// up (the base never asks it to). Subclasses that override a hook call the base's first.
class ParticleSystemManager : public engine::Component {
public:
    /// Follows the game's pause and play events while enabled.
    void OnEnable() override;
    void OnDisable() override;

    /// Pauses every system of the list, in list order.
    virtual void OnPauseParticles();
    /// Plays every system of the list, also those that were not playing before.
    virtual void OnPlayParticles();
    /// Fills _objectPartciles.
    virtual void SetParticlesToObjectParticleList() = 0;
    virtual void OnPlayParticleSystem(engine::ParticleSystem* particleSystem);
    virtual void OnStopParticleSystem(engine::ParticleSystem* particleSystem);

protected:
    std::vector<engine::Ref<engine::ParticleSystem>> _objectPartciles;
};

}  // namespace Zanthe::AbstractSystem
