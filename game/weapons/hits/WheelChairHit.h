#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "game/weapons/hits/AreaHit.h"

/// The wheelchair's blast; its explosion grows with the damage level.
class WheelChairHit : public AreaHit {
public:
    WheelChairHit();
    static void Describe(engine::SchemaBuilder<WheelChairHit> schema);

protected:
    void PlayExplosion(int damageLevel) override;

private:
    std::vector<engine::Ref<engine::ParticleSystem>> _explosionParticles;  // one per damage level
};
