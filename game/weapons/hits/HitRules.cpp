/*
 * Carries out a hit once a weapon part or projectile has found its zombie. TrackOf supplies a
 * validated upgrade track, which Strike needs to compute damage; Strike then hands the new health
 * and a death callback to SetHealth. A survivor goes through EffectFor, Stagger and PlayEffect,
 * while a killed zombie leaves by the callback DeathSequence built. Zombie parts are optional
 * throughout, so each is tested before use.
 */
#include "game/weapons/hits/HitRules.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "game/audio/GameSound.h"
#include "game/core/SaveManager.h"
#include "game/weapons/WeaponFaultLog.h"
#include "game/weapons/WeaponUpgradeSettings.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieAnimation.h"
#include "game/zombies/ZombieHealth.h"
#include "game/zombies/ZombieMovement.h"
#include "game/zombies/ZombieParticle.h"
#include "game/zombies/ZombieRenderer.h"

namespace {

// Returns the address of the slot rather than the particle system, so the caller must test both
// the pointer and the Ref in it. None gives null.
engine::Ref<engine::ParticleSystem>* Slot(ZombieParticle& particles, ZombieEffect effect) {
    switch (effect) {
        case ZombieEffect::Blood: return &particles.BloodParticle;
        case ZombieEffect::Saw: return &particles.SawParticle;
        case ZombieEffect::FireBow: return &particles.FireBow;
        case ZombieEffect::FireDamage: return &particles.FireDamage;
        case ZombieEffect::Electric: return &particles.ElectricDamage;
        case ZombieEffect::None: break;
    }
    return nullptr;
}

}  // namespace

int HitRules::HealthOf(const Zombie& zombie) {
    const ZombieHealth* health = zombie.ZombieHealth();
    return health ? health->Health : 0;
}

const WeaponUpgradeTrack* HitRules::TrackOf(const HitTrack& track, const engine::Component& hit) {
    SaveManager* save = SaveManager::TryInstance();
    // The pointer leads into the live save record, so a later upgrade is seen at the next hit
    // without any caching here.
    WeaponUpgradeSettings* settings = save ? save->SaveState.WeaponUpgradeSettings.get() : nullptr;
    const WeaponUpgradeTrack* found = nullptr;
    if (settings)
        found = track.craft ? static_cast<const WeaponUpgradeTrack*>(settings->FindCraft(static_cast<WeaponCraftType>(track.type)))
                            : settings->FindSolo(static_cast<WeaponType>(track.type));
    // -1 stands for no track, so both failures fall through to the same report below.
    const int level = found ? found->CurrentAttackDamageLevel : -1;
    // With four entries in the list, levels 0 to 3 pass and 4 is refused.
    if (found && level >= 0 && level < static_cast<int>(found->AttackDamageLevelsList.size())) return found;
    const std::string name = track.craft ? WeaponCraftTypeName(static_cast<WeaponCraftType>(track.type))
                                         : WeaponTypeName(static_cast<WeaponType>(track.type));
    WeaponFaultLog::ReportOnce(hit.gameObject(), found ? "the " + name + " track's damage level is outside its list: the hit does nothing"
                                                       : "no upgrade track for " + name + " in the saved record: the hit does nothing");
    return nullptr;
}

ZombieEffect HitRules::EffectFor(const HitProfile& profile, int damageLevel) {
    // The level rule is opt-in; without it a profile shows the same effect at every damage level.
    if (!profile.effectByLevel) return profile.survivorEffect;
    switch (damageLevel) {
        case 2: return ZombieEffect::Electric;
        case 1: return ZombieEffect::FireDamage;
        case 0: return profile.survivorEffect;
        default: return ZombieEffect::None;
    }
}

void HitRules::PlayEffect(Zombie& zombie, ZombieEffect effect) {
    ZombieParticle* particles = zombie.ZombieParticle();
    // Effects are loaded before the slot is read, because the slot is tested for being empty right
    // after.
    if (particles) particles->LoadEffects();
    engine::Ref<engine::ParticleSystem>* slot = particles ? Slot(*particles, effect) : nullptr;
    if (slot && *slot) (*slot)->Play();
}

void HitRules::Stagger(Zombie& zombie, ZombieEffect effect) {
    if (ZombieAnimation* animation = zombie.ZombieAnimation()) animation->DelayAnimator(kStaggerSeconds);
    if (ZombieMovement* movement = zombie.ZombieMovement()) movement->DelayMovement(kStaggerSeconds);
    PlayEffect(zombie, effect);
    if (ZombieRenderer* renderer = zombie.ZombieRenderer()) renderer->DelayMaterial(kStaggerSeconds);
}

std::function<void()> HitRules::DeathSequence(HitDeath death, Zombie& zombie) {
    // The callbacks capture a Ref, not the reference, because they may run after the zombie is
    // gone; Get then yields null and they do nothing.
    engine::Ref<Zombie> target = &zombie;
    if (death == HitDeath::Sink)
        return [target] {
            if (Zombie* z = target.Get())
                if (ZombieMovement* movement = z->ZombieMovement()) movement->DownDeathMovement();
        };
    return [target] {
        Zombie* z = target.Get();
        if (!z) return;
        if (ZombieParticle* particles = z->ZombieParticle()) {
            // Has to come before the body is destroyed, as it is what frees the burst from it.
            particles->DestruectionSeq();
            // The burst was set loose from the body, so it plays on after the zombie is gone.
            if (engine::ParticleSystem* burst = particles->ZombieDestructionParticle.Get()) {
                engine::Ref<engine::GameObject> burstObject = &burst->gameObject();
                // The loose burst no longer goes away with the zombie, so it needs its own removal
                // after 0.7 s.
                engine::Tweens::DelayedCall(
                    kDestructionBurstSeconds,
                    [burstObject] {
                        if (burstObject) engine::Destroy(burstObject.Get());
                    },
                    burstObject);
            }
        }
        // Runs even without a particle part, so the zombie is removed with or without a burst.
        engine::Destroy(&z->gameObject());
    };
}

bool HitRules::Strike(Zombie& zombie, const HitProfile& profile, const WeaponUpgradeTrack& track) {
    ZombieHealth* health = zombie.ZombieHealth();
    // True makes callers treat it like a kill: ContactHit skips the knock back and AreaHit ends
    // its blast.
    if (!health) return true;
    // With 50 health and 20 damage, left is 30 and the zombie staggers; with 15 health it is -5
    // and SetHealth receives that negative value unclamped.
    const int left = health->Health - track.CurrentAttackDamage();
    // The callback is built for every strike, but it is meant to run only on death.
    health->SetHealth(left, DeathSequence(profile.death, zombie));
    if (left > 0) Stagger(zombie, EffectFor(profile, track.CurrentAttackDamageLevel));
    if (left > 0) GameSound::Play(SoundEvent::Hit);  // a kill sounds as a death instead
    // Reads the health back instead of using left, so the value SetHealth stored decides the
    // result.
    return health->Health <= 0;
}
