/*
 * Builds a zombie's effects from their template on demand and sets the destruction burst free to
 * play by itself. DestruectionSeq runs LoadEffects first, so its burst may have been set directly
 * or come from the template. A template that cannot be used is logged as a data fault and leaves
 * the burst slots as they were.
 */
#include "game/zombies/ZombieParticle.h"

#include "engine/data/Schema.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "game/core/DataFault.h"

void ZombieParticle::LoadEffects() {
    if (_effectsLoaded || !_effects) return;
    // Set before the build is tried, so a template that fails is not built again by later calls.
    _effectsLoaded = true;
    engine::GameObject* effects = engine::Instantiate(*_effects, &transform());
    const ZombieParticle* list = effects ? effects->GetComponent<ZombieParticle>() : nullptr;
    if (!list) {
        DataFault::LogOnce(gameObject(), effects ? "ZombieParticle: the _effects template's root carries no ZombieParticle "
                                                   "listing its bursts; the zombie shows no effects"
                                                 : "ZombieParticle: the _effects template could not be built; the zombie "
                                                   "shows no effects");
        return;
    }
    // Fills just the empty slots: with BloodParticle set and SawParticle empty, the first stays
    // and the second takes the list's burst. A slot empty on both sides stays empty.
    for (auto slot : {&ZombieParticle::ZombieDestructionParticle, &ZombieParticle::BloodParticle, &ZombieParticle::SawParticle,
                      &ZombieParticle::FireBow, &ZombieParticle::FireDamage, &ZombieParticle::ElectricDamage})
        if (!(this->*slot)) this->*slot = list->*slot;
}

void ZombieParticle::DestruectionSeq() {
    LoadEffects();
    engine::ParticleSystem* burst = ZombieDestructionParticle.Get();
    if (!burst) {
        DataFault::LogOnce(gameObject(), "ZombieParticle: ZombieDestructionParticle is not set; the zombie vanishes without a burst");
        return;
    }
    burst->transform().SetParent(nullptr, true);
    burst->Play();
}

void ZombieParticle::Describe(engine::SchemaBuilder<ZombieParticle> schema) {
    schema.Field("ZombieDestructionParticle", &ZombieParticle::ZombieDestructionParticle)
        .Field("BloodParticle", &ZombieParticle::BloodParticle)
        .Field("SawParticle", &ZombieParticle::SawParticle)
        .Field("FireBow", &ZombieParticle::FireBow)
        .Field("FireDamage", &ZombieParticle::FireDamage)
        .Field("ElectricDamage", &ZombieParticle::ElectricDamage)
        .Field("_effects", &ZombieParticle::_effects);
}
