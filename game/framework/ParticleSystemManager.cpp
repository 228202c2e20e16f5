/*
 * Forwards the game's pause and play events to a list of particle systems that a subclass fills.
 * The list is walked anew at each event, so entries added later are included from the next one on.
 * Single systems can also be played or stopped directly, whether or not they are in the list.
 */
#include "game/framework/ParticleSystemManager.h"

#include "engine/render/ParticleSystem.h"
#include "game/core/GameManager.h"

namespace Zanthe::AbstractSystem {

void ParticleSystemManager::OnEnable() {
    // Through the virtual calls, so a subclass's pause and play take effect.
    GameManager::OnGamePaused.Subscribe(this, [this] { OnPauseParticles(); });
    GameManager::OnGamePlay.Subscribe(this, [this] { OnPlayParticles(); });
}

void ParticleSystemManager::OnDisable() {
    GameManager::OnGamePaused.Unsubscribe(this);
    GameManager::OnGamePlay.Unsubscribe(this);
}

// Entries that no longer point to a system are skipped, not removed.
void ParticleSystemManager::OnPauseParticles() {
    for (const auto& system : _objectPartciles)
        if (system) system->Pause();
}

void ParticleSystemManager::OnPlayParticles() {
    for (const auto& system : _objectPartciles)
        if (system) system->Play();
}

// A null system is accepted and ignored.
void ParticleSystemManager::OnPlayParticleSystem(engine::ParticleSystem* particleSystem) {
    if (particleSystem) particleSystem->Play();
}

void ParticleSystemManager::OnStopParticleSystem(engine::ParticleSystem* particleSystem) {
    if (particleSystem) particleSystem->Stop();
}

}  // namespace Zanthe::AbstractSystem
