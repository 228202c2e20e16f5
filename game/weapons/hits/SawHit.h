#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "game/weapons/hits/ContactHit.h"

namespace engine {
class ParticleSystem;
}

/// The saw's blade; it also sparks with the effect of its damage level on every hit.
class SawHit : public ContactHit {
public:
    SawHit();
    static void Describe(engine::SchemaBuilder<SawHit> schema);

protected:
    void OnLanding(int damageLevel) override;

private:
    std::vector<engine::Ref<engine::ParticleSystem>> _hitParticles;  // one per damage level
};
