#pragma once
#include <functional>
#include <type_traits>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Transform;

/// Creators of tweens. A transform tween is owned by its Transform; value tweens, delayed
/// calls and sequences by the `owner` given. Once the owner is destroyed (or marked for
/// destruction) the tween is dropped without another write or callback. Pass `nullptr`
/// as owner only for timers that belong to no object. A new tween never stops an older
/// one on the same target: kill the old one first (Kill or KillTweensOf) where they
/// would fight. Tweens start in the frame's tween step, so setters chained right after
/// creation apply from the first frame.
namespace Tweens {

Tween DOMove(Transform& target, const glm::vec3& position, float duration);
Tween DOLocalMove(Transform& target, const glm::vec3& localPosition, float duration);
/// Hops `numJumps` parabolas of `jumpPower` height (world up; parent's up for the local
/// form) on the way, landing exactly on the target.
Tween DOJump(Transform& target, const glm::vec3& position, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(Transform& target, const glm::vec3& localPosition, float jumpPower, int numJumps, float duration);
Tween DORotate(Transform& target, const glm::vec3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& target, const glm::vec3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform& target, const glm::quat& rotation, float duration);
Tween DOLocalRotateQuaternion(Transform& target, const glm::quat& rotation, float duration);
/// Local scale.
Tween DOScale(Transform& target, const glm::vec3& scale, float duration);
Tween DOScale(Transform& target, float scale, float duration);

/// Tweens any value from what `getter` reads at the start to `end`, writing it through
/// `setter` every frame. The type of `end` picks the kind: float, int (rounded to whole
/// numbers), glm::vec2, glm::vec3, glm::vec4 (colours).
template <class T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter, T end,
         float duration, Ref<Object> owner);

/// A rotation through getter and setter (rigid bodies move through their own calls).
Tween ToRotation(std::function<glm::quat()> getter, std::function<void(const glm::quat&)> setter,
                 const glm::vec3& eulerDegrees, float duration, RotateMode mode, Ref<Object> owner);
Tween ToRotation(std::function<glm::quat()> getter, std::function<void(const glm::quat&)> setter,
                 const glm::quat& rotation, float duration, Ref<Object> owner);

/// Calls `callback` once after `seconds`. Real time by default, because the game's
/// timers keep running while the time scale is 0; pass false for scaled time.
Tween DelayedCall(float seconds, std::function<void()> callback, Ref<Object> owner, bool unscaled = true);

/// An empty sequence to fill with Append, Join, Insert and the interval calls.
engine::Sequence Sequence(Ref<Object> owner);

/// Kills every tween owned by or moving `target`; see Tween::KillTweensOf.
int KillTweensOf(Object& target, bool complete = false);

extern template Tween To<float>(std::function<float()>, std::function<void(float)>, float, float, Ref<Object>);
extern template Tween To<int>(std::function<int()>, std::function<void(int)>, int, float, Ref<Object>);
extern template Tween To<glm::vec2>(std::function<glm::vec2()>, std::function<void(glm::vec2)>, glm::vec2, float, Ref<Object>);
extern template Tween To<glm::vec3>(std::function<glm::vec3()>, std::function<void(glm::vec3)>, glm::vec3, float, Ref<Object>);
extern template Tween To<glm::vec4>(std::function<glm::vec4()>, std::function<void(glm::vec4)>, glm::vec4, float, Ref<Object>);

}  // namespace Tweens
}  // namespace engine
