#pragma once
#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "game/weapons/IHitToZombie.h"
#include "game/weapons/hits/HitProfile.h"

/// A blade, shovel, oil or battery part of a melee weapon: damages, staggers and knocks back
/// the zombie it touches while its hit window (IsActive) is open.
class ContactHit : public engine::Component, public IHitToZombie {
public:
    /// The hit window; the attack animation's events open and close it.
    bool IsActive = false;

    void Awake() override;
    /// Physics contacts must never push the hit collider off the weapon model.
    void LateUpdate() override;
    void OnHit(Zombie& zombie) override;

    const HitProfile& Profile() const { return _profile; }

    static void Describe(engine::SchemaBuilder<ContactHit> schema);

protected:
    /// `alwaysOpen`: a wheelchair-borne part with no window, open from its creation.
    ContactHit(HitProfile profile, bool activeByDefault, bool alwaysOpen = false)
        : IsActive(activeByDefault), _profile(profile), _alwaysOpen(alwaysOpen) {}
    /// Right before the damage, with the level that deals it.
    virtual void OnLanding(int /*damageLevel*/) {}

private:
    HitProfile _profile;
    bool _alwaysOpen;
    glm::vec3 _initLocalPos{0.0f};
};
