#pragma once
#include <functional>

#include "game/weapons/hits/HitProfile.h"

namespace engine {
class Component;
}

class Zombie;
struct WeaponUpgradeTrack;

/// The steps every hit shares: reading the damage from the saved upgrade track, staggering
/// a survivor, and the two ways a killed zombie leaves.
class HitRules {
public:
    static constexpr float kStaggerSeconds = 0.3f;
    static constexpr float kDestructionBurstSeconds = 0.7f;

    /// 0 for a zombie without a health part: nothing can hurt it.
    static int HealthOf(const Zombie& zombie);
    /// The live track in the saved record, or null (said once against `hit`).
    static const WeaponUpgradeTrack* TrackOf(const HitTrack& track, const engine::Component& hit);
    /// The damage level's effect by the level rule, else the profile's own.
    static ZombieEffect EffectFor(const HitProfile& profile, int damageLevel);
    /// Freezes pose and walk, plays the effect and flashes the body, all for 0.3 s.
    static void Stagger(Zombie& zombie, ZombieEffect effect);
    static void PlayEffect(Zombie& zombie, ZombieEffect effect);
    /// What SetHealth runs once the zombie died; safe if the zombie is gone by then.
    static std::function<void()> DeathSequence(HitDeath death, Zombie& zombie);
    /// Lowers the zombie's health by the track's current damage and staggers a survivor.
    /// Returns whether the zombie is at 0 afterwards (also when it has no health part).
    static bool Strike(Zombie& zombie, const HitProfile& profile, const WeaponUpgradeTrack& track);
};
