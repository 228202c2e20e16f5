/*
 * Configures an AreaHit with the Blood effect and a Sink death, and hands its explosion list with
 * the damage level to PlayLevelEffect.
 */
#include "game/weapons/hits/WheelChairHit.h"

#include "engine/data/Schema.h"
#include "engine/render/ParticleSystem.h"

WheelChairHit::WheelChairHit() : AreaHit({WeaponType::WheelChair, ZombieEffect::Blood, HitDeath::Sink, true}) {}

void WheelChairHit::PlayExplosion(int damageLevel) { PlayLevelEffect(_explosionParticles, damageLevel); }

void WheelChairHit::Describe(engine::SchemaBuilder<WheelChairHit> schema) {
    // The base fields are described as well, since this schema replaces the base's.
    AreaHit::Describe(schema.As<AreaHit>());
    schema.Field("_explosionParticles", &WheelChairHit::_explosionParticles);
}
