/*
 * Passes the controller's movement values to the animator each frame and switches the attack
 * layers through their weights. Both jobs do nothing while the animator is missing; it is found in
 * OnAssignAnimator, not in Awake.
 */
#include "game/player/PlayerAnimation.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/player/PlayerController.h"

void PlayerAnimation::Awake() {
    AnimationSystemManager::Awake();
    _playerController = GetComponent<PlayerController>();
    _rigidbody = GetComponent<engine::Rigidbody>();
}

void PlayerAnimation::OnAssignAnimator() { _animator = GetComponentInChildren<engine::Animator>(); }

void PlayerAnimation::Update() {
    engine::Animator* animator = _animator.Get();
    const PlayerController* controller = _playerController.Get();
    if (!animator || !controller) return;
    animator->SetFloat("Forward", controller->ForwardVelocity);
    animator->SetFloat("Right", controller->RightVelocity);
    // Standing plays idle at its own pace; walking plays as fast as the stick is pushed.
    const bool standing = controller->ForwardVelocity < 0.1f && controller->RightVelocity < 0.1f;
    // With the stick pushed halfway, ForwardVelocity is 1 and the walk plays at 0.5. At a push of
    // 0.03 ForwardVelocity is 0, so idle plays at 1 instead of nearly freezing at 0.03.
    SetWalkBlendTreeAnimationsSpeed(standing ? 1.0f : controller->SpeedMultiplier);
}

void PlayerAnimation::SetWalkBlendTreeAnimationsSpeed(float multiplier) {
    if (engine::Animator* animator = _animator.Get()) animator->SetFloat("SpeedMultiplier", multiplier);
}

void PlayerAnimation::OpenAnimLayer(int targetLayer) {
    engine::Animator* animator = _animator.Get();
    if (!animator) return;
    const int n = animator->layerCount();
    // Without layers the clamp below would get an upper bound of -1, under its lower bound, which
    // std::clamp does not allow.
    if (n == 0) return;
    CloseAllAnimLayers();
    // With four layers, a target of 7 opens layer 3, and -1 becomes layer 0, which leaves just the
    // base showing.
    animator->SetLayerWeight(std::clamp(targetLayer, 0, n - 1), 1.0f);
}

void PlayerAnimation::CloseAllAnimLayers() {
    engine::Animator* animator = _animator.Get();
    if (!animator) return;
    for (int layer = 1; layer < animator->layerCount(); ++layer) animator->SetLayerWeight(layer, 0.0f);
}
