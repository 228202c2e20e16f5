#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ParticleSystem;
}

/// The character's effects that other screens play on it.
class PlayerParticle : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<PlayerParticle> schema);
    PlayerParticle() = default;

    /// Played on an upgrade purchase or an equip.
    engine::Ref<engine::ParticleSystem> PlayerUpgradeParticle;
};
