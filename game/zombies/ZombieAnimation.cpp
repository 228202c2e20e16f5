/*
 * Starts a zombie's walk when the level starts and freezes its pose for a moment when asked. The
 * level-start subscription lasts while the component is enabled, and both the walk and the end of
 * a freeze run from delayed calls.
 */
#include "game/zombies/ZombieAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Random.h"
#include "engine/tween/Tweens.h"
#include "game/core/LevelManager.h"

void ZombieAnimation::OnAssignAnimator() { _animator = GetComponentInChildren<engine::Animator>(); }

void ZombieAnimation::OnEnable() {
    AnimationSystemManager::OnEnable();
    LevelManager::OnLevelStarted.Subscribe(this, [this] { SetWalk(); });
}

void ZombieAnimation::OnDisable() {
    AnimationSystemManager::OnDisable();
    // The subscription is keyed by this object; left in place, its callback would still reach a
    // disabled zombie.
    LevelManager::OnLevelStarted.Unsubscribe(this);
}

void ZombieAnimation::Start() { SetAnimatorAnimation("Idle"); }

void ZombieAnimation::SetWalk() {
    // Each zombie draws its own delay.
    const float delay = engine::Random::Range(0.0f, kMaxWalkDelaySeconds);
    engine::Tweens::DelayedCall(delay, [this] { SetAnimatorAnimation("Walk"); }, engine::Ref<engine::Object>(this));
}

void ZombieAnimation::DelayAnimator(float delay) {
    engine::Animator* animator = _animator.Get();
    if (!animator) return;
    animator->SetSpeed(0.0f);
    // The callback holds a Ref, not the raw pointer, so it can test whether the animator still
    // exists after the delay.
    engine::Ref<engine::Animator> held = _animator;
    engine::Tweens::DelayedCall(
        delay,
        [held] {
            if (held) held->SetSpeed(1.0f);
        },
        engine::Ref<engine::Object>(this));
}
