/*
 * Registers two named functions on its object; each call's object argument is resolved to a
 * particle system, which is then played or stopped.
 */
#include "game/core/ParticleManager.h"

#include "engine/render/ParticleSystem.h"

namespace {

// Null if the object is gone or has no particle system; PlayParticle and StopParticle then do
// nothing.
engine::ParticleSystem* SystemOf(const engine::CallArgument& a) {
    engine::GameObject* go = a.object.Get();
    return go ? go->GetComponent<engine::ParticleSystem>() : nullptr;
}

}  // namespace

void ParticleManager::Awake() {
    if (!RegisterAsInstance()) return;
    gameObject().functions().Register(*this, "PlayParticle", [this](const engine::CallArgument& a) { PlayParticle(SystemOf(a)); });
    gameObject().functions().Register(*this, "StopParticle", [this](const engine::CallArgument& a) { StopParticle(SystemOf(a)); });
}

void ParticleManager::PlayParticle(engine::ParticleSystem* particle) {
    if (particle) particle->Play();
}

void ParticleManager::StopParticle(engine::ParticleSystem* particle) {
    if (particle) particle->Stop();
}
