#include "game/zombies/ZombieParticle.h"

#include "engine/data/Schema.h"
#include "engine/render/ParticleSystem.h"

void ZombieParticle::DestruectionSeq() {}

void ZombieParticle::Describe(engine::SchemaBuilder<ZombieParticle> schema) {
    schema.Field("ZombieDestructionParticle", &ZombieParticle::ZombieDestructionParticle)
        .Field("BloodParticle", &ZombieParticle::BloodParticle)
        .Field("SawParticle", &ZombieParticle::SawParticle)
        .Field("FireBow", &ZombieParticle::FireBow)
        .Field("FireDamage", &ZombieParticle::FireDamage)
        .Field("ElectricDamage", &ZombieParticle::ElectricDamage);
}
