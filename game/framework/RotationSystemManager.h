/*
 * Declares a component that turns its target through a single current tween. Requests differ in
 * whether they drive the physics body or the transform, in world or local space, and in whether
 * the goal is Euler angles or a quaternion. Once a target is found, they all end in one private
 * helper that stores the tween, and the pause and play hooks then act on what it stored.
 */
#pragma once
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
// Only pointers and Refs to these two types appear here, so their full headers are left to the
// source file.
class Rigidbody;
class Transform;
}  // namespace engine

namespace Zanthe::AbstractSystem {

/// Turns one target with tweens, one at a time, as MovementSystemManager moves it: a new
/// request kills the running one uncompleted, and the tween follows the game's pause and play.
class RotationSystemManager : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<RotationSystemManager> schema);
    using Callback = std::function<void()>;

    // Null when no body is set; callers must check.
    engine::Rigidbody* TargetRigidbody() const { return _targetRigidbody.Get(); }
    engine::Transform* TargetTransform() const { return _targetTransform.Get(); }
    // Refers to the member itself, so what it shows changes with the next request.
    const engine::Tween& RotateTween() const { return _rotateTween; }
    // A request needs only the target it drives; the other may be null.
    void SetTargets(engine::Rigidbody* body, engine::Transform* transform);

    // An override of either must call the base's, or the pause and play handlers are not added or
    // not removed.
    void OnEnable() override;
    void OnDisable() override;
    // Run by the game's pause event, so an override replaces the reaction to it.
    virtual void OnPauseTween();
    virtual void OnPlayTween();

    // Euler targets are degrees; the rotate mode comes between duration and ease.
    virtual void OnRotateByRigidbodyWithTweenEulerAngle(glm::vec3 targetRotAngle, float duration,
                                                        engine::RotateMode rotateMode, engine::Ease ease, int loopCount,
                                                        engine::LoopType loopType, bool _isSpeedBased, Callback callback);
    virtual void OnRotateByTransformWithTweenEulerAngle(glm::vec3 targetRotAngle, float duration,
                                                        engine::RotateMode rotateMode, engine::Ease ease, int loopCount,
                                                        engine::LoopType loopType, bool _isSpeedBased, Callback callback);
    // A quaternion is an orientation and cannot count full turns, so there is no rotate mode.
    virtual void OnRotateByTransformWithTweenQuaternion(glm::quat targetQuaternion, float duration, engine::Ease ease,
                                                        int loopCount, engine::LoopType loopType, bool _isSpeedBased,
                                                        Callback callback);
    virtual void OnLocalRotateByTransformWithTweenEulerAngle(glm::vec3 targetRotAngle, float duration,
                                                             engine::RotateMode rotateMode, engine::Ease ease,
                                                             int loopCount, engine::LoopType loopType,
                                                             bool _isSpeedBased, Callback callback);
    virtual void OnLocalRotateByTransformWithTweenQuaternion(glm::quat targetQuaternion, float duration,
                                                             engine::Ease ease, int loopCount, engine::LoopType loopType,
                                                             bool _isSpeedBased, Callback callback);

protected:
    // Looked up and checked at each request, since the target may be missing.
    engine::Ref<engine::Rigidbody> _targetRigidbody;
    engine::Ref<engine::Transform> _targetTransform;
    engine::Tween _rotateTween;

private:
    // Overwrites _rotateTween without killing it; the caller does that first.
    void Store(engine::Tween tween, engine::Ease ease, int loopCount, engine::LoopType loopType, bool isSpeedBased,
               Callback callback);
};

}  // namespace Zanthe::AbstractSystem
