#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class ZombieMovement;
class ZombieAnimation;
class ZombieHealth;
class ZombieParticle;
class ZombieRenderer;

/// The zombie's root: the one handle hits, the range and the UI hold, through which they
/// reach its parts. The parts live on the same object and act on their own.
class Zombie : public engine::Component {
public:
    ::ZombieMovement* ZombieMovement() const { return _zombieMovement.Get(); }
    ::ZombieAnimation* ZombieAnimation() const { return _zombieAnimation.Get(); }
    /// Empty on a zombie that carries no such part.
    ::ZombieHealth* ZombieHealth() const { return _zombieHealth.Get(); }
    ::ZombieParticle* ZombieParticle() const { return _zombieParticle.Get(); }
    ::ZombieRenderer* ZombieRenderer() const { return _zombieRenderer.Get(); }

    void Awake() override;

private:
    engine::Ref<::ZombieMovement> _zombieMovement;
    engine::Ref<::ZombieAnimation> _zombieAnimation;
    engine::Ref<::ZombieHealth> _zombieHealth;
    engine::Ref<::ZombieParticle> _zombieParticle;
    engine::Ref<::ZombieRenderer> _zombieRenderer;
};
