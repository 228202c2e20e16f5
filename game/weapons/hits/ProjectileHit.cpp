/*
 * Moves a projectile to a point and returns it to its pool, either on arrival or after a strike. A
 * subclass starts the flight with Fly; contacts come in through OnHit, which checks the target
 * before HitRules applies the profile. Both endings meet in ReturnToPool, and the shared move
 * tween has to be stopped before an early return.
 */
#include "game/weapons/hits/ProjectileHit.h"

#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/weapons/PoolManager.h"
#include "game/weapons/WeaponUpgradeSettings.h"
#include "game/weapons/hits/HitRules.h"
#include "game/zombies/Zombie.h"

void ProjectileHit::Fly(const glm::vec3& targetPos) {
    // A pooled copy can be launched again, and two live tweens would both move it and both return
    // it.
    if (_moveTween.IsActive()) _moveTween.Kill();
    // Speed-based, so `_arrowSpeed` is a rate and not a duration: 40 units at 20 take 2 seconds.
    _moveTween = engine::Tweens::DOMove(transform(), targetPos, _arrowSpeed)
                     .SetSpeedBased()
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([this] { ReturnToPool(); });
}

void ProjectileHit::OnHit(Zombie& zombie) {
    // Two zombies can touch it in the same physics step; once back in its pool it hits nothing.
    if (!gameObject().activeInHierarchy()) return;
    if (HitRules::HealthOf(zombie) <= 0) return;  // flies on to the next one
    const WeaponUpgradeTrack* track = HitRules::TrackOf(_profile.track, *this);
    // Without an upgrade track there is no strike, and the projectile keeps flying.
    if (!track) return;
    HitRules::Strike(zombie, _profile, *track);
    if (_pierces) return;
    // Left running, the tween would go on moving the pooled object and return it a second time on
    // arrival.
    _moveTween.Kill();
    ReturnToPool();
}

void ProjectileHit::ReturnToPool() {
    // The base does not implement the interface; a subclass that does gets its reset before the
    // object is despawned.
    if (auto* reset = dynamic_cast<IResetForObjectPool*>(this)) reset->ResetObject();
    if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(PoolKind(), &gameObject());
    else gameObject().SetActive(false);
}

void ProjectileHit::Describe(engine::SchemaBuilder<ProjectileHit> schema) {
    schema.Field("_arrowSpeed", &ProjectileHit::_arrowSpeed)
        .Check([](const ProjectileHit& p, engine::LoadContext& ctx, const std::string& pointer) {
            // Written as a negated comparison so that NaN is rejected along with 0 and negative
            // speeds.
            if (!(p._arrowSpeed > 0.0f)) ctx.Error(pointer + "/_arrowSpeed", "a projectile needs a speed above 0 to arrive");
        });
}
