/*
 * Turns one zombie's touch into a blast over the zombies within _radius. OnHit finds the upgrade
 * track, lets the subclass play the explosion, gathers colliders from the physics world and
 * strikes their zombies one by one through HitRules. Awake stores the local position that
 * LateUpdate puts back each frame.
 */
#include "game/weapons/hits/AreaHit.h"

#include "engine/data/Schema.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMaskField.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/weapons/WeaponFaultLog.h"
#include "game/weapons/WeaponUpgradeSettings.h"
#include "game/weapons/hits/HitRules.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieMovement.h"

void AreaHit::Awake() {
    _initLocalPos = transform().localPosition();
    // Opens the hit whatever value IsActive held before Awake.
    IsActive = true;
}

void AreaHit::LateUpdate() { transform().SetLocalPosition(_initLocalPos); }

void AreaHit::OnHit(Zombie& zombie) {
    // The touching zombie only sets the blast off; its own health plays no part here.
    if (!IsActive || zombie.IsMarkedForDestroy()) return;
    // Looked up before the explosion, so a missing track means neither effect nor damage.
    const WeaponUpgradeTrack* track = HitRules::TrackOf(_profile.track, *this);
    if (!track) return;
    PlayExplosion(track->CurrentAttackDamageLevel);

    // Without a physics world the list stays empty and the blast is effect only.
    _colliders.clear();
    if (engine::PhysicsWorld* physics = engine::PhysicsWorld::TryInstance())
        for (engine::Collider* c : physics->OverlapSphere(transform().position(), _radius, _zombieLayerMask))
            _colliders.emplace_back(c);

    // Held as Refs: a zombie killed earlier in the blast may already be gone.
    for (const auto& collider : _colliders) {
        if (!collider) continue;
        Zombie* target = collider->gameObject().GetComponent<Zombie>();
        if (!target) {
            WeaponFaultLog::ReportOnce(collider->gameObject(), "a collider on the zombie layers without a Zombie");
            continue;
        }
        // Ends the whole blast, not just this target. With 20 damage and zombies found at 50, 0
        // and 80 health, the first drops to 30 and is knocked back, the second stops the loop and
        // the third keeps its 80.
        if (HitRules::HealthOf(*target) <= 0) return;
        if (HitRules::Strike(*target, _profile, *track)) return;
        if (ZombieMovement* movement = target->ZombieMovement()) movement->KnockBack();
    }
}

void AreaHit::PlayLevelEffect(const std::vector<engine::Ref<engine::ParticleSystem>>& effects, int damageLevel) {
    // A list of three effects accepts levels 0 to 2; level 3 or an empty entry is reported and
    // plays nothing.
    if (damageLevel < 0 || damageLevel >= static_cast<int>(effects.size()) || !effects[damageLevel]) {
        WeaponFaultLog::ReportOnce(gameObject(), "_explosionParticles has no effect for damage level " + std::to_string(damageLevel));
        return;
    }
    effects[damageLevel]->Play();
}

void AreaHit::Describe(engine::SchemaBuilder<AreaHit> schema) {
    schema.Field("IsActive", &AreaHit::IsActive)
        .Field("_radius", &AreaHit::_radius)
        .Field("_zombieLayerMask", &AreaHit::_zombieLayerMask)
        .Check([](const AreaHit& hit, engine::LoadContext& ctx, const std::string& p) {
            // Written as a negated comparison so that NaN is rejected along with 0 and negative
            // values.
            if (!(hit._radius > 0.0f)) ctx.Error(p + "/_radius", "the blast needs a radius above 0");
            if (hit._zombieLayerMask.value == 0) ctx.Error(p + "/_zombieLayerMask", "missing: the blast would find no zombie");
        });
}
