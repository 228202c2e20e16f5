/*
 * Configures an AreaHit with the FireDamage effect and a Sink death, and plays one explosion
 * effect at every damage level.
 */
#include "game/weapons/hits/WheelChairOilHit.h"

#include "engine/data/Schema.h"
#include "engine/render/ParticleSystem.h"

WheelChairOilHit::WheelChairOilHit() : AreaHit({WeaponCraftType::WheelChairOil, ZombieEffect::FireDamage, HitDeath::Sink}) {}

void WheelChairOilHit::PlayExplosion(int /*damageLevel*/) {
    // The effect is optional: an unassigned one is skipped silently.
    if (_explosionParticle) _explosionParticle->Play();
}

void WheelChairOilHit::Describe(engine::SchemaBuilder<WheelChairOilHit> schema) {
    AreaHit::Describe(schema.As<AreaHit>());
    schema.Field("_explosionParticle", &WheelChairOilHit::_explosionParticle);
}
