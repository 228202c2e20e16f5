#pragma once
#include "game/weapons/WeaponTypes.h"

/// The zombie's damage effects a hit can play on a survivor (its particle slots).
enum class ZombieEffect { None, Blood, Saw, FireBow, FireDamage, Electric };

/// How a killed zombie leaves: burst into pieces at once, or sink into the ground.
enum class HitDeath { Destruction, Sink };

/// Whose upgrade track a hit reads: a base weapon's or a crafted weapon's.
struct HitTrack {
    constexpr HitTrack(WeaponType solo) : craft(false), type(static_cast<int>(solo)) {}
    constexpr HitTrack(WeaponCraftType crafted) : craft(true), type(static_cast<int>(crafted)) {}
    bool craft;
    int type;
};

/// What sets one hit class apart from the others of its group. With `effectByLevel` the
/// damage level picks the effect (2 electric, 1 fire, 0 `survivorEffect`, higher none).
struct HitProfile {
    HitTrack track;
    ZombieEffect survivorEffect;
    HitDeath death;
    bool effectByLevel = false;
};
