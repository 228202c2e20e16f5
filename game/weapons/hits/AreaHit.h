#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/weapons/IHitToZombie.h"
#include "game/weapons/hits/HitProfile.h"

namespace engine {
class Collider;
class ParticleSystem;
}  // namespace engine

/// A wheelchair weapon's body: a zombie touching it sets off a blast that damages the
/// zombies around it, in the order the physics query finds them, and stops at the first
/// one found already dead or killed by it.
class AreaHit : public engine::Component, public IHitToZombie {
public:
    bool IsActive = true;

    void Awake() override;
    /// Physics contacts must never push the hit collider off the wheelchair.
    void LateUpdate() override;
    void OnHit(Zombie& zombie) override;

    const HitProfile& Profile() const { return _profile; }
    float Radius() const { return _radius; }

    static void Describe(engine::SchemaBuilder<AreaHit> schema);

protected:
    explicit AreaHit(HitProfile profile) : _profile(profile) {}
    /// Once per blast, before anyone is damaged, with the damage level of the blast.
    virtual void PlayExplosion(int damageLevel) = 0;
    /// Plays one effect of a per-level list; a missing entry is said once.
    void PlayLevelEffect(const std::vector<engine::Ref<engine::ParticleSystem>>& effects, int damageLevel);

private:
    HitProfile _profile;
    glm::vec3 _initLocalPos{0.0f};
    float _radius = 3.0f;
    std::vector<engine::Ref<engine::Collider>> _colliders;  // what the last blast found
    engine::LayerMask _zombieLayerMask;
};
