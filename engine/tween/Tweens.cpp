/*
 * Creates the tweens that game code asks for: each creator has the manager allocate a record,
 * fills in its kind, end value and options, and returns a handle to its slot. Nothing is read from
 * the target here; start values are picked up later by TweenValues::Begin. Creators for a
 * Transform make that Transform the owner, which TweenValues relies on when it casts the owner
 * back, while the getter and setter creators take a separate owner that only ties the tween to an
 * object's lifetime.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace engine::Tweens {

namespace {

// Negative durations become 0. The returned reference stays valid while the caller fills it,
// because the manager's records never move.
TweenRecord& Make(TweenKind kind, Handle owner, float duration, uint32_t& slot) {
    TweenRecord& t = TweenManager::Instance().Create(kind, owner, slot);
    t.duration = std::max(duration, 0.0f);
    return t;
}

Tween TransformTween(TweenKind kind, Transform& target, const glm::vec3& to, float duration) {
    uint32_t slot = 0;
    TweenRecord& t = Make(kind, target.handle(), duration, slot);
    t.to = glm::vec4(to, 0.0f);
    return TweenManager::Instance().HandleOf(slot);
}

Tween Jump(TweenKind kind, Transform& target, const glm::vec3& to, float jumpPower, int numJumps, float duration) {
    uint32_t slot = 0;
    TweenRecord& t = Make(kind, target.handle(), duration, slot);
    t.to = glm::vec4(to, 0.0f);
    t.jumpPower = jumpPower;
    // Zero or negative counts become one hop, so jumpPower still has an effect.
    t.jumpCount = std::max(numJumps, 1);
    return TweenManager::Instance().HandleOf(slot);
}

// The end stays in Euler degrees rather than becoming a quaternion here, so turns beyond 360
// survive and `mode` can decide what they mean.
Tween Rotation(TweenKind kind, Handle owner, const glm::vec3& euler, float duration, RotateMode mode) {
    uint32_t slot = 0;
    TweenRecord& t = Make(kind, owner, duration, slot);
    t.to = glm::vec4(euler, 0.0f);
    t.rotateMode = mode;
    return TweenManager::Instance().HandleOf(slot);
}

Tween Rotation(TweenKind kind, Handle owner, const glm::quat& rotation, float duration) {
    uint32_t slot = 0;
    TweenRecord& t = Make(kind, owner, duration, slot);
    // Interpolation and the angle measure in TweenValues expect unit quaternions, so any length
    // the caller passes in is removed.
    t.toRotation = glm::normalize(rotation);
    // Tells Begin to take toRotation as the end instead of converting `to`, which stays unset
    // here.
    t.quaternionTarget = true;
    return TweenManager::Instance().HandleOf(slot);
}

// All value types travel as a vec4 so one record layout serves them. Unused components are zero at
// both ends and so add nothing to a speed-based distance.
template <class T> glm::vec4 Widen(const T& v) {
    if constexpr (std::is_arithmetic_v<T>) return glm::vec4(static_cast<float>(v), 0.0f, 0.0f, 0.0f);
    else if constexpr (std::is_same_v<T, glm::vec2>) return glm::vec4(v, 0.0f, 0.0f);
    else if constexpr (std::is_same_v<T, glm::vec3>) return glm::vec4(v, 0.0f);
    else return v;
}

// Reverses Widen by dropping the padding. The int case truncates, relying on Apply having rounded
// first.
template <class T> T Narrow(const glm::vec4& v) {
    if constexpr (std::is_same_v<T, int>) return static_cast<int>(v.x);
    else if constexpr (std::is_arithmetic_v<T>) return static_cast<T>(v.x);
    else return T(v);
}

}  // namespace

Tween DOMove(Transform& target, const glm::vec3& position, float duration) {
    return TransformTween(TweenKind::Move, target, position, duration);
}

Tween DOLocalMove(Transform& target, const glm::vec3& localPosition, float duration) {
    return TransformTween(TweenKind::LocalMove, target, localPosition, duration);
}

Tween DOJump(Transform& target, const glm::vec3& position, float jumpPower, int numJumps, float duration) {
    return Jump(TweenKind::Jump, target, position, jumpPower, numJumps, duration);
}

Tween DOLocalJump(Transform& target, const glm::vec3& localPosition, float jumpPower, int numJumps, float duration) {
    return Jump(TweenKind::LocalJump, target, localPosition, jumpPower, numJumps, duration);
}

Tween DORotate(Transform& target, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    return Rotation(TweenKind::Rotate, target.handle(), eulerDegrees, duration, mode);
}

Tween DOLocalRotate(Transform& target, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    return Rotation(TweenKind::LocalRotate, target.handle(), eulerDegrees, duration, mode);
}

Tween DORotateQuaternion(Transform& target, const glm::quat& rotation, float duration) {
    return Rotation(TweenKind::Rotate, target.handle(), rotation, duration);
}

Tween DOLocalRotateQuaternion(Transform& target, const glm::quat& rotation, float duration) {
    return Rotation(TweenKind::LocalRotate, target.handle(), rotation, duration);
}

Tween DOScale(Transform& target, const glm::vec3& scale, float duration) {
    return TransformTween(TweenKind::Scale, target, scale, duration);
}

Tween DOScale(Transform& target, float scale, float duration) {
    return TransformTween(TweenKind::Scale, target, glm::vec3(scale), duration);
}

// type_identity_t keeps the callbacks out of deduction, so T comes from `end` alone and plain
// lambdas convert to std::function. An `end` of 5 makes an int tween, 5.0f a float one.
template <class T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter, T end,
         float duration, Ref<Object> owner) {
    uint32_t slot = 0;
    TweenRecord& t = Make(TweenKind::Value, owner.handle(), duration, slot);
    t.to = Widen(end);
    t.integer = std::is_same_v<T, int>;
    // Wrapped only when set: an empty std::function inside the lambda would throw when called,
    // whereas an empty t.getter is simply skipped by Begin.
    if (getter) t.getter = [g = std::move(getter)] { return Widen(g()); };
    if (setter) t.setter = [s = std::move(setter)](const glm::vec4& v) { s(Narrow<T>(v)); };
    return TweenManager::Instance().HandleOf(slot);
}

// The template body lives in this source file, so other files can link only against the types
// instantiated here. A new value type needs a line here and must fit Widen and Narrow.
template Tween To<float>(std::function<float()>, std::function<void(float)>, float, float, Ref<Object>);
template Tween To<int>(std::function<int()>, std::function<void(int)>, int, float, Ref<Object>);
template Tween To<glm::vec2>(std::function<glm::vec2()>, std::function<void(glm::vec2)>, glm::vec2, float, Ref<Object>);
template Tween To<glm::vec3>(std::function<glm::vec3()>, std::function<void(glm::vec3)>, glm::vec3, float, Ref<Object>);
template Tween To<glm::vec4>(std::function<glm::vec4()>, std::function<void(glm::vec4)>, glm::vec4, float, Ref<Object>);

// RotateVia reads and writes through these callbacks, so the owner may be any object. A missing
// getter means starting from identity; a missing setter means nothing is written.
Tween ToRotation(std::function<glm::quat()> getter, std::function<void(const glm::quat&)> setter,
                 const glm::vec3& eulerDegrees, float duration, RotateMode mode, Ref<Object> owner) {
    uint32_t slot = 0;
    TweenRecord& t = Make(TweenKind::RotateVia, owner.handle(), duration, slot);
    t.to = glm::vec4(eulerDegrees, 0.0f);
    t.rotateMode = mode;
    t.rotationGetter = std::move(getter);
    t.rotationSetter = std::move(setter);
    return TweenManager::Instance().HandleOf(slot);
}

// The end is a finished orientation, so there is no mode parameter: Begin switches such tweens to
// Fast.
Tween ToRotation(std::function<glm::quat()> getter, std::function<void(const glm::quat&)> setter,
                 const glm::quat& rotation, float duration, Ref<Object> owner) {
    uint32_t slot = 0;
    TweenRecord& t = Make(TweenKind::RotateVia, owner.handle(), duration, slot);
    t.toRotation = glm::normalize(rotation);
    t.quaternionTarget = true;
    t.rotationGetter = std::move(getter);
    t.rotationSetter = std::move(setter);
    return TweenManager::Instance().HandleOf(slot);
}

// A tween without a value: `seconds` becomes its duration and the callback its onComplete, so the
// wait is the tween's own playing time. Negative waits count as 0.
Tween DelayedCall(float seconds, std::function<void()> callback, Ref<Object> owner, bool unscaled) {
    uint32_t slot = 0;
    TweenRecord& t = Make(TweenKind::Call, owner.handle(), seconds, slot);
    t.unscaled = unscaled;
    t.onComplete = std::move(callback);
    return TweenManager::Instance().HandleOf(slot);
}

// Starts empty with a duration of 0; steps are laid in through the returned handle. The return
// type is qualified because this function's name hides the class inside the Tweens namespace.
engine::Sequence Sequence(Ref<Object> owner) {
    uint32_t slot = 0;
    TweenRecord& t = Make(TweenKind::Sequence, owner.handle(), 0.0f, slot);
    // Replaces the default ease, so the sequence does not bend time on top of its children's own
    // easing.
    t.ease = Ease::Linear;
    return TweenManager::Instance().SequenceHandleOf(slot);
}

int KillTweensOf(Object& target, bool complete) { return Tween::KillTweensOf(target, complete); }

}  // namespace engine::Tweens
