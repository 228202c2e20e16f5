#include "game/zombies/ZombieParticle.h"

#include "engine/data/Schema.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/core/DataFault.h"

void ZombieParticle::DestruectionSeq() {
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
        .Field("ElectricDamage", &ZombieParticle::ElectricDamage);
}
