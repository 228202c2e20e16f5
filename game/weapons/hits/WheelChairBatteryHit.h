/*
 * Declares an area hit that swaps in its own explosion effect and leaves the rest to AreaHit.
 */
#pragma once
#include "engine/scene/Ref.h"
#include "game/weapons/hits/AreaHit.h"

/// The battery-wheelchair's blast.
class WheelChairBatteryHit : public AreaHit {
public:
    WheelChairBatteryHit();
    static void Describe(engine::SchemaBuilder<WheelChairBatteryHit> schema);

protected:
    void PlayExplosion(int damageLevel) override;

private:
    // Set through the schema; may be empty.
    engine::Ref<engine::ParticleSystem> _explosionParticle;
};
