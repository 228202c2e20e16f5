#pragma once
#include "game/places/Place.h"

/// The weapon-upgrade place. It also puts every weapon's attack speed level into the
/// character's animator, so each attack plays at the speed bought for it.
class PlaceUpgradeWeapon : public Place {
public:
    /// Each weapon's speed parameter = the attack speed of its current level; base
    /// weapons first, then crafted ones, in the record's order. Also bound by name.
    void UpdateAnimationSpeeds();

    void Awake() override;
    void Start() override;
};
