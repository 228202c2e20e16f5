/*
 * Drives one animator on behalf of subclasses, which supply it through OnAssignAnimator. Awake
 * asks for it, and the pause and play events then set its speed to 0 or 1 while the component is
 * enabled. The instant setters write straight to the animator; the overloads with a duration hand
 * a getter and a setter to a tween. With no animator assigned, each of these calls does nothing.
 */
#include "game/framework/AnimationSystemManager.h"

#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"

namespace Zanthe::AbstractSystem {

void AnimationSystemManager::OnEnable() {
    // Through the virtual calls, so a subclass's pause and play take effect.
    GameManager::OnGamePaused.Subscribe(this, [this] { OnPauseAnimator(); });
    GameManager::OnGamePlay.Subscribe(this, [this] { OnPlayAnimator(); });
}

void AnimationSystemManager::OnDisable() {
    // The subscriptions were made with this as their key, so the same pointer removes them; the
    // lambdas need not be kept.
    GameManager::OnGamePaused.Unsubscribe(this);
    GameManager::OnGamePlay.Unsubscribe(this);
}

void AnimationSystemManager::Awake() { OnAssignAnimator(); }

void AnimationSystemManager::OnPauseAnimator() {
    if (engine::Animator* animator = _animator.Get()) animator->SetSpeed(0.0f);
}

void AnimationSystemManager::OnPlayAnimator() {
    // A speed set before the pause is not remembered: an animator running at 0.5 comes back at 1.
    if (engine::Animator* animator = _animator.Get()) animator->SetSpeed(1.0f);
}

void AnimationSystemManager::SetAnimatorAnimation(const std::string& targetAnimParam) {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(targetAnimParam);
}

void AnimationSystemManager::OnAnimatorLayerChange(int layerIndex, float layerWeight) {
    if (engine::Animator* animator = _animator.Get()) animator->SetLayerWeight(layerIndex, layerWeight);
}

void AnimationSystemManager::OnAnimatorLayerChange(int layerIndex, float layerWeight, float duration) {
    // Without an animator no tween is started at all.
    if (!_animator) return;
    // The lambdas hold a copy of the ref, not a raw pointer, so if the animator is destroyed
    // during the blend the getter yields 0 and the setter writes nothing.
    engine::Ref<engine::Animator> animator = _animator;
    // The tween reads its start through the getter: a layer at weight 0.2 sent to 1 blends from
    // 0.2, not from 0. The last argument ties the tween to this component.
    engine::Tweens::To<float>(
        [animator, layerIndex] { return animator ? animator->GetLayerWeight(layerIndex) : 0.0f; },
        [animator, layerIndex](float w) {
            if (animator) animator->SetLayerWeight(layerIndex, w);
        },
        layerWeight, duration, engine::Ref<engine::Object>(this));
}

void AnimationSystemManager::OnUpdateParameter(const std::string& floatName, float value) {
    if (engine::Animator* animator = _animator.Get()) animator->SetFloat(floatName, value);
}

void AnimationSystemManager::OnUpdateParameter(const std::string& floatName, float value, float duration) {
    if (!_animator) return;
    engine::Ref<engine::Animator> animator = _animator;
    // Same scheme as the layer blend, with the parameter's name captured by copy because the
    // caller's string may not outlive the tween.
    engine::Tweens::To<float>([animator, floatName] { return animator ? animator->GetFloat(floatName) : 0.0f; },
                              [animator, floatName](float v) {
                                  if (animator) animator->SetFloat(floatName, v);
                              },
                              value, duration, engine::Ref<engine::Object>(this));
}

}  // namespace Zanthe::AbstractSystem
