/*
 * Runs one rotation tween at a time on a stored rigidbody or transform. A request kills the
 * current tween, fetches its target, builds a tween from Euler angles or a quaternion, and hands
 * it to Store, which configures it and keeps it in _rotateTween. Pause and play events from the
 * game act on that member while the component is enabled. A request whose target is missing ends
 * after the kill, leaving nothing running.
 */
#include "game/framework/RotationSystemManager.h"

#include "engine/data/Schema.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"

namespace Zanthe::AbstractSystem {

// Does not retarget a running tween; the new targets count from the next request. Either may be
// null if no request that needs it will be made.
void RotationSystemManager::SetTargets(engine::Rigidbody* body, engine::Transform* transform) {
    _targetRigidbody = body;
    _targetTransform = transform;
}

// Subscribed under this as the key, which OnDisable uses to remove both handlers. Left in place,
// they would call through a pointer to a component that may be gone.
void RotationSystemManager::OnEnable() {
    GameManager::OnGamePaused.Subscribe(this, [this] { OnPauseTween(); });
    GameManager::OnGamePlay.Subscribe(this, [this] { OnPlayTween(); });
}

void RotationSystemManager::OnDisable() {
    GameManager::OnGamePaused.Unsubscribe(this);
    GameManager::OnGamePlay.Unsubscribe(this);
}

// Both act on whatever tween was stored last, including the empty one that exists before the first
// request.
void RotationSystemManager::OnPauseTween() { _rotateTween.Pause(); }
void RotationSystemManager::OnPlayTween() { _rotateTween.Play(); }

// Shared end of the requests. The assignment at the end only replaces the handle, so the earlier
// tween must have been killed by the caller; otherwise two tweens could turn the same target
// against each other.
void RotationSystemManager::Store(engine::Tween tween, engine::Ease ease, int loopCount, engine::LoopType loopType,
                                  bool isSpeedBased, Callback callback) {
    tween.SetEase(ease).SetLoops(loopCount, loopType);
    if (isSpeedBased) tween.SetSpeedBased(true);
    // The callback is moved into the wrapper, which lives with the tween, and is tested there
    // because calling an empty std::function throws.
    tween.OnComplete([callback = std::move(callback)] {
        if (callback) callback();
    });
    _rotateTween = tween;
}

void RotationSystemManager::OnRotateByRigidbodyWithTweenEulerAngle(glm::vec3 targetRotAngle, float duration,
                                                                   engine::RotateMode rotateMode, engine::Ease ease,
                                                                   int loopCount, engine::LoopType loopType,
                                                                   bool _isSpeedBased, Callback callback) {
    // False means the old tween is dropped where it stands, without completing. This happens even
    // when the check below finds no body.
    _rotateTween.Kill(false);
    engine::Rigidbody* body = _targetRigidbody.Get();
    if (!body) return;
    // Captured by both lambdas so that each call checks whether the body still exists.
    engine::Ref<engine::Rigidbody> target = body;
    // The getter falls back to the identity rotation when the body is gone; glm's constructor
    // takes w first, so 1, 0, 0, 0 is no turn at all.
    engine::Tween tween = engine::Tweens::ToRotation(
        [target] { return target ? target->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f); },
        [target](const glm::quat& q) {
            // Turns the body through the physics move instead of setting its rotation directly.
            if (engine::Rigidbody* b = target.Get()) b->MoveRotation(q);
        },
        targetRotAngle, duration, rotateMode, engine::Ref<engine::Object>(body));
    Store(tween, ease, loopCount, loopType, _isSpeedBased, std::move(callback));
}

// Drives the transform, not the physics body, so it needs _targetTransform and ignores
// _targetRigidbody.
void RotationSystemManager::OnRotateByTransformWithTweenEulerAngle(glm::vec3 targetRotAngle, float duration,
                                                                   engine::RotateMode rotateMode, engine::Ease ease,
                                                                   int loopCount, engine::LoopType loopType,
                                                                   bool _isSpeedBased, Callback callback) {
    _rotateTween.Kill(false);
    if (engine::Transform* t = _targetTransform.Get())
        Store(engine::Tweens::DORotate(*t, targetRotAngle, duration, rotateMode), ease, loopCount, loopType,
              _isSpeedBased, std::move(callback));
}

// Takes the goal as an orientation, so no rotate mode is passed on to the builder.
void RotationSystemManager::OnRotateByTransformWithTweenQuaternion(glm::quat targetQuaternion, float duration,
                                                                   engine::Ease ease, int loopCount,
                                                                   engine::LoopType loopType, bool _isSpeedBased,
                                                                   Callback callback) {
    _rotateTween.Kill(false);
    if (engine::Transform* t = _targetTransform.Get())
        Store(engine::Tweens::DORotateQuaternion(*t, targetQuaternion, duration), ease, loopCount, loopType,
              _isSpeedBased, std::move(callback));
}

// Same steps as the world-space Euler request, but the angles go to the local builder and are
// relative to the parent.
void RotationSystemManager::OnLocalRotateByTransformWithTweenEulerAngle(glm::vec3 targetRotAngle, float duration,
                                                                        engine::RotateMode rotateMode, engine::Ease ease,
                                                                        int loopCount, engine::LoopType loopType,
                                                                        bool _isSpeedBased, Callback callback) {
    _rotateTween.Kill(false);
    if (engine::Transform* t = _targetTransform.Get())
        Store(engine::Tweens::DOLocalRotate(*t, targetRotAngle, duration, rotateMode), ease, loopCount, loopType,
              _isSpeedBased, std::move(callback));
}

// Local counterpart of the quaternion request; the goal is relative to the parent.
void RotationSystemManager::OnLocalRotateByTransformWithTweenQuaternion(glm::quat targetQuaternion, float duration,
                                                                        engine::Ease ease, int loopCount,
                                                                        engine::LoopType loopType, bool _isSpeedBased,
                                                                        Callback callback) {
    _rotateTween.Kill(false);
    if (engine::Transform* t = _targetTransform.Get())
        Store(engine::Tweens::DOLocalRotateQuaternion(*t, targetQuaternion, duration), ease, loopCount, loopType,
              _isSpeedBased, std::move(callback));
}

// The strings are the field names data uses for the two targets. The tween is not listed, as it
// exists only at run time.
void RotationSystemManager::Describe(engine::SchemaBuilder<RotationSystemManager> schema) {
    schema.Field("_targetRigidbody", &RotationSystemManager::_targetRigidbody)
        .Field("_targetTransform", &RotationSystemManager::_targetTransform);
}

}  // namespace Zanthe::AbstractSystem
