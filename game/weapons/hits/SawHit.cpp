/*
 * Adds a particle effect, picked by damage level, to the shared contact hit. The list is filled
 * from data, so each landing checks it before use.
 */
#include "game/weapons/hits/SawHit.h"

#include "engine/data/Schema.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/WeaponFaultLog.h"

SawHit::SawHit() : ContactHit({WeaponType::Saw, ZombieEffect::Saw, HitDeath::Destruction, true}, /*activeByDefault=*/true) {}

void SawHit::OnLanding(int damageLevel) {
    // The range test must come before the element is read. With three effects, levels 0 to 2 play
    // and level 3 is reported; an unset entry counts as missing.
    if (damageLevel < 0 || damageLevel >= static_cast<int>(_hitParticles.size()) || !_hitParticles[damageLevel]) {
        WeaponFaultLog::ReportOnce(gameObject(), "_hitParticles has no effect for damage level " + std::to_string(damageLevel));
        return;
    }
    _hitParticles[damageLevel]->Play();
}

void SawHit::Describe(engine::SchemaBuilder<SawHit> schema) {
    ContactHit::Describe(schema.As<ContactHit>());
    schema.Field("_hitParticles", &SawHit::_hitParticles);
}
