#pragma once
#include "game/framework/AnimationSystemManager.h"

/// The zombie's animations: "Idle" at its first frame, "Walk" soon after the level
/// starts, "Attack" on a bite, "Death" when it dies; a hit freezes the pose a moment.
class ZombieAnimation : public Zanthe::AbstractSystem::AnimationSystemManager {
public:
    /// The walk starts this long after the level at most, so the horde is out of step.
    static constexpr float kMaxWalkDelaySeconds = 0.8f;

    /// The first animator on this object or below it.
    void OnAssignAnimator() override;
    /// "Walk" after a random delay of real time.
    void SetWalk();
    /// Stops the animation for `delay` seconds of real time, then plays it at speed 1.
    void DelayAnimator(float delay);

    /// Also follows the level's start, so zombies already in the level start walking.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};
