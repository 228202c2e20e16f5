#pragma once
#include <memory>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ObjectTemplate;
class ParticleSystem;
}  // namespace engine

/// The zombie's damage and destruction effects, played by the hits. The bursts are set
/// directly, or come from `_effects`: a template built under the zombie the first time a
/// hit asks for them, whose root lists its bursts in a ZombieParticle of its own. Most of
/// a horde dies without ever showing one, and seven idle objects a zombie are a large
/// share of what a big horde costs.
class ZombieParticle : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> ZombieDestructionParticle;
    engine::Ref<engine::ParticleSystem> BloodParticle;
    engine::Ref<engine::ParticleSystem> SawParticle;
    engine::Ref<engine::ParticleSystem> FireBow;
    engine::Ref<engine::ParticleSystem> FireDamage;
    engine::Ref<engine::ParticleSystem> ElectricDamage;

    /// Builds the effects from `_effects` on the first call (later calls do nothing); a
    /// burst already set keeps its own. Call before reading the bursts.
    void LoadEffects();
    /// Detaches the destruction burst (keeping its world pose) and plays it, so it
    /// outlives the zombie; whoever calls this destroys the burst later.
    void DestruectionSeq();

    static void Describe(engine::SchemaBuilder<ZombieParticle> schema);

private:
    std::shared_ptr<const engine::ObjectTemplate> _effects;
    bool _effectsLoaded = false;
};
