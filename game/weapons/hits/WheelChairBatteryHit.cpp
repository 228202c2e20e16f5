/*
 * Configures an AreaHit with the Electric effect and a Sink death, and plays a single explosion
 * effect for it.
 */
#include "game/weapons/hits/WheelChairBatteryHit.h"

#include "engine/data/Schema.h"
#include "engine/render/ParticleSystem.h"

WheelChairBatteryHit::WheelChairBatteryHit() : AreaHit({WeaponCraftType::WheelChairBattery, ZombieEffect::Electric, HitDeath::Sink}) {}

void WheelChairBatteryHit::PlayExplosion(int /*damageLevel*/) {
    // The damage level is ignored because there is one effect; when none is assigned, nothing
    // plays.
    if (_explosionParticle) _explosionParticle->Play();
}

void WheelChairBatteryHit::Describe(engine::SchemaBuilder<WheelChairBatteryHit> schema) {
    AreaHit::Describe(schema.As<AreaHit>());
    schema.Field("_explosionParticle", &WheelChairBatteryHit::_explosionParticle);
}
