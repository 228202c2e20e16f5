#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ParticleSystem;
}

/// The zombie's damage and destruction effects, played by the hits.
class ZombieParticle : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> ZombieDestructionParticle;
    engine::Ref<engine::ParticleSystem> BloodParticle;
    engine::Ref<engine::ParticleSystem> SawParticle;
    engine::Ref<engine::ParticleSystem> FireBow;
    engine::Ref<engine::ParticleSystem> FireDamage;
    engine::Ref<engine::ParticleSystem> ElectricDamage;

    /// Detaches the destruction burst (keeping its world pose) and plays it, so it
    /// outlives the zombie; whoever calls this destroys the burst later.
    void DestruectionSeq();

    static void Describe(engine::SchemaBuilder<ZombieParticle> schema);
};
