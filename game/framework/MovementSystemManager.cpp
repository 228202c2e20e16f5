/*
 * Runs one tween at a time on a stored rigidbody or transform. Each request method stops the
 * current tween, looks up the target it needs, builds a new tween and passes it to Store, which
 * applies the shared settings and keeps it in _moveTween. The game's pause and play events act on
 * that same member, so they reach whichever tween was stored last. Without a target a request
 * starts nothing.
 */
#include "game/framework/MovementSystemManager.h"

#include "engine/data/Schema.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameManager.h"

namespace Zanthe::AbstractSystem {

using engine::Tweens::DOJump;
using engine::Tweens::DOLocalJump;
using engine::Tweens::DOLocalMove;
using engine::Tweens::DOMove;

// Takes effect with the next request: a tween already running stays on the target it was started
// with. Both references are replaced, so passing null for one clears it.
void MovementSystemManager::SetTargets(engine::Rigidbody* body, engine::Transform* transform) {
    _targetRigidbody = body;
    _targetTransform = transform;
}

// The handlers capture a raw this, so OnDisable has to remove them under the same key. They call
// virtual methods, which lets a subclass change what pause and play do.
void MovementSystemManager::OnEnable() {
    GameManager::OnGamePaused.Subscribe(this, [this] { OnPauseTween(); });
    GameManager::OnGamePlay.Subscribe(this, [this] { OnPlayTween(); });
}

// Ends only the subscriptions; the current tween is not touched here.
void MovementSystemManager::OnDisable() {
    GameManager::OnGamePaused.Unsubscribe(this);
    GameManager::OnGamePlay.Unsubscribe(this);
}

void MovementSystemManager::OnPauseTween() { _moveTween.Pause(); }
void MovementSystemManager::OnPlayTween() { _moveTween.Play(); }

// Last step of a request: puts the ease, loops, speed mode and callback on the fresh tween and
// makes it the current one. It does not kill the previous tween, so callers must do that first, or
// the old one would run on with nothing here to pause or stop it.
void MovementSystemManager::Store(engine::Tween tween, engine::Ease ease, int loopCount, engine::LoopType loopType,
                                  bool isSpeedBased, Callback callback) {
    tween.SetEase(ease).SetLoops(loopCount, loopType);
    // With the flag on, duration is read as a speed: 5 covers a 20-unit move in 4 seconds.
    if (isSpeedBased) tween.SetSpeedBased(true);
    // Calling an empty std::function throws, so the wrapper tests it first and requests may come
    // without a callback.
    tween.OnComplete([callback = std::move(callback)] {
        if (callback) callback();
    });
    _moveTween = tween;
}

void MovementSystemManager::OnMoveByRigidbodyWithTween(glm::vec3 targetPos, float duration, engine::Ease ease,
                                                       int loopCount, engine::LoopType loopType, bool isSpeedBased,
                                                       Callback callback) {
    // Comes before the target check, so a request without a body still stops the current move. In
    // that case the new callback is dropped too.
    _moveTween.Kill(false);
    engine::Rigidbody* body = _targetRigidbody.Get();
    if (!body) return;
    // The lambdas hold this reference, not the raw pointer, and look the body up on each call,
    // because it may go away while the tween runs.
    engine::Ref<engine::Rigidbody> target = body;
    // Through the physics move, so the body pushes what it meets on the way.
    engine::Tween tween = engine::Tweens::To<glm::vec3>(
        [target] { return target ? target->position() : glm::vec3(0.0f); },
        [target](glm::vec3 p) {
            // With the body gone the step does nothing.
            if (engine::Rigidbody* b = target.Get()) b->MovePosition(p);
        },
        targetPos, duration, engine::Ref<engine::Object>(body));
    Store(tween, ease, loopCount, loopType, isSpeedBased, std::move(callback));
}

void MovementSystemManager::OnMoveByTransformWithTween(glm::vec3 targetPos, float duration, engine::Ease ease,
                                                       int loopCount, engine::LoopType loopType, bool isSpeedBased,
                                                       Callback callback) {
    _moveTween.Kill(false);
    if (engine::Transform* t = _targetTransform.Get())
        Store(DOMove(*t, targetPos, duration), ease, loopCount, loopType, isSpeedBased, std::move(callback));
}

// Follows the same steps as the plain move; only the builder differs, taking the jump's power and
// count as well.
void MovementSystemManager::OnJumpByTransformWithTween(glm::vec3 targetPos, float jumpPower, int jumpCount,
                                                       float duration, engine::Ease ease, int loopCount,
                                                       engine::LoopType loopType, bool isSpeedBased, Callback callback) {
    _moveTween.Kill(false);
    if (engine::Transform* t = _targetTransform.Get())
        Store(DOJump(*t, targetPos, jumpPower, jumpCount, duration), ease, loopCount, loopType, isSpeedBased,
              std::move(callback));
}

// Local counterpart of OnMoveByTransformWithTween: the target position goes to the local-space
// builder, so a world position would be wrong here.
void MovementSystemManager::OnLocalMoveByTransformWithTween(glm::vec3 targetPos, float duration, engine::Ease ease,
                                                            int loopCount, engine::LoopType loopType, bool isSpeedBased,
                                                            Callback callback) {
    _moveTween.Kill(false);
    if (engine::Transform* t = _targetTransform.Get())
        Store(DOLocalMove(*t, targetPos, duration), ease, loopCount, loopType, isSpeedBased, std::move(callback));
}

void MovementSystemManager::OnLocalJumpByTransformWithTween(glm::vec3 targetPos, float jumpPower, int jumpCount,
                                                            float duration, engine::Ease ease, int loopCount,
                                                            engine::LoopType loopType, bool isSpeedBased,
                                                            Callback callback) {
    _moveTween.Kill(false);
    if (engine::Transform* t = _targetTransform.Get())
        Store(DOLocalJump(*t, targetPos, jumpPower, jumpCount, duration), ease, loopCount, loopType, isSpeedBased,
              std::move(callback));
}

// Only the two targets can come from data; the current tween is run-time state and stays out.
void MovementSystemManager::Describe(engine::SchemaBuilder<MovementSystemManager> schema) {
    schema.Field("_targetRigidbody", &MovementSystemManager::_targetRigidbody)
        .Field("_targetTransform", &MovementSystemManager::_targetTransform);
}

}  // namespace Zanthe::AbstractSystem
