/*
 * Declares an area hit whose explosion is a single assigned effect, not one per level.
 */
#pragma once
#include "engine/scene/Ref.h"
#include "game/weapons/hits/AreaHit.h"

/// The oil-wheelchair's blast.
class WheelChairOilHit : public AreaHit {
public:
    WheelChairOilHit();
    static void Describe(engine::SchemaBuilder<WheelChairOilHit> schema);

protected:
    void PlayExplosion(int damageLevel) override;

private:
    // Filled from data by Describe; PlayExplosion tests it before use.
    engine::Ref<engine::ParticleSystem> _explosionParticle;
};
