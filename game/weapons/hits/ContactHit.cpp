/*
 * Damages the touched zombie while IsActive is set: OnHit filters, finds the track, calls
 * OnLanding, then strikes through HitRules and knocks back a survivor.
 */
#include "game/weapons/hits/ContactHit.h"

#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"
#include "game/weapons/WeaponUpgradeSettings.h"
#include "game/weapons/hits/HitRules.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieMovement.h"

void ContactHit::Awake() {
    _initLocalPos = transform().localPosition();
    // Overrides a false IsActive, since nothing else here would open a part without a window.
    if (_alwaysOpen) IsActive = true;
}

void ContactHit::LateUpdate() { transform().SetLocalPosition(_initLocalPos); }

void ContactHit::OnHit(Zombie& zombie) {
    // A zombie without a health part also reads as 0 and is ignored.
    if (!IsActive || zombie.IsMarkedForDestroy() || HitRules::HealthOf(zombie) <= 0) return;
    const WeaponUpgradeTrack* track = HitRules::TrackOf(_profile.track, *this);
    if (!track) return;
    OnLanding(track->CurrentAttackDamageLevel);
    if (HitRules::Strike(zombie, _profile, *track)) return;
    if (ZombieMovement* movement = zombie.ZombieMovement()) movement->KnockBack();
}

void ContactHit::Describe(engine::SchemaBuilder<ContactHit> schema) { schema.Field("IsActive", &ContactHit::IsActive); }
