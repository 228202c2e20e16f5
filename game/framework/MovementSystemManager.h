#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace Zanthe::AbstractSystem {

/// Moves one target with tweens, one at a time: a new request kills the running one
/// without completing it (its callback never runs). The tween pauses and resumes with
/// the game's pause and play events.
class MovementSystemManager : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<MovementSystemManager> schema);
    using Callback = std::function<void()>;

    engine::Rigidbody* TargetRigidbody() const { return _targetRigidbody.Get(); }
    engine::Transform* TargetTransform() const { return _targetTransform.Get(); }
    /// The tween last started; inactive before the first request and once it ended.
    const engine::Tween& MoveTween() const { return _moveTween; }
    void SetTargets(engine::Rigidbody* body, engine::Transform* transform);

    void OnEnable() override;
    void OnDisable() override;
    virtual void OnPauseTween();
    virtual void OnPlayTween();

    // Every request: the target value and its own extras, then duration (seconds, or units
    // a second when speed-based), ease, loop count (-1 for ever), loop type, the
    // speed-based flag and a completion callback (may be empty).
    virtual void OnMoveByRigidbodyWithTween(glm::vec3 targetPos, float duration, engine::Ease ease, int loopCount,
                                            engine::LoopType loopType, bool isSpeedBased, Callback callback);
    virtual void OnMoveByTransformWithTween(glm::vec3 targetPos, float duration, engine::Ease ease, int loopCount,
                                            engine::LoopType loopType, bool isSpeedBased, Callback callback);
    virtual void OnJumpByTransformWithTween(glm::vec3 targetPos, float jumpPower, int jumpCount, float duration,
                                            engine::Ease ease, int loopCount, engine::LoopType loopType,
                                            bool isSpeedBased, Callback callback);
    virtual void OnLocalMoveByTransformWithTween(glm::vec3 targetPos, float duration, engine::Ease ease, int loopCount,
                                                 engine::LoopType loopType, bool isSpeedBased, Callback callback);
    virtual void OnLocalJumpByTransformWithTween(glm::vec3 targetPos, float jumpPower, int jumpCount, float duration,
                                                 engine::Ease ease, int loopCount, engine::LoopType loopType,
                                                 bool isSpeedBased, Callback callback);

protected:
    engine::Ref<engine::Rigidbody> _targetRigidbody;
    engine::Ref<engine::Transform> _targetTransform;
    engine::Tween _moveTween;

private:
    void Store(engine::Tween tween, engine::Ease ease, int loopCount, engine::LoopType loopType, bool isSpeedBased,
               Callback callback);
};

}  // namespace Zanthe::AbstractSystem
