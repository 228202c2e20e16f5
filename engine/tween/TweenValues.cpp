/*
 * Turns a tween record's start and end data into concrete values and writes them to a Transform or
 * through the record's callbacks. Begin has to run before Apply: it reads the start, settles a
 * relative end in place and can turn a speed into a duration. Apply computes the value from those
 * fields for a given loop and eased progress and stores nothing in the record, so points can be
 * written in any order.
 */
#include "engine/tween/TweenValues.h"

#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "engine/platform/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

namespace {

glm::vec3 Xyz(const glm::vec4& v) { return glm::vec3(v); }

// Scale shares this reader with the position kinds; the default branch serves LocalMove and
// LocalJump.
glm::vec3 ReadPosition(TweenRecord& t, Transform& tr) {
    switch (t.kind) {
        case TweenKind::Move:
        case TweenKind::Jump: return tr.position();
        case TweenKind::Scale: return tr.localScale();
        default: return tr.localPosition();
    }
}

// RotateVia is answered before the cast because its owner need not be a Transform. Without a
// getter it starts from identity.
glm::quat ReadRotation(TweenRecord& t, Object* owner) {
    if (t.kind == TweenKind::RotateVia) return t.rotationGetter ? t.rotationGetter() : glm::quat(1, 0, 0, 0);
    auto* tr = static_cast<Transform*>(owner);
    return t.kind == TweenKind::Rotate ? tr->rotation() : tr->localRotation();
}

// q and -q are the same rotation, so abs picks the shorter angle; min keeps rounding above 1 from
// making acos return NaN.
float AngleDegrees(const glm::quat& a, const glm::quat& b) {
    float d = std::min(1.0f, std::abs(glm::dot(a, b)));
    return glm::degrees(2.0f * std::acos(d));
}

/// What a speed-based tween covers: units, or degrees for rotations.
float Distance(const TweenRecord& t) {
    switch (t.kind) {
        case TweenKind::Rotate:
        case TweenKind::LocalRotate:
        case TweenKind::RotateVia:
            switch (t.rotateMode) {
                case RotateMode::Fast: return AngleDegrees(t.fromRotation, t.toRotation);
                case RotateMode::FastBeyond360: return glm::length(Xyz(t.to - t.from));
                // In the two axis-add modes `to` is already the amount to turn, so the start plays
                // no part.
                default: return glm::length(Xyz(t.to));
            }
        case TweenKind::Call:
        case TweenKind::Sequence: return t.duration;
        default: return glm::length(t.to - t.from);
    }
}

// Applies q k times by scaling its angle: 90 degrees with k = 3 gives 270 about the same axis. A
// near-zero angle has no usable axis, hence the early identity.
glm::quat Power(const glm::quat& q, int k) {
    if (k == 0) return glm::quat(1, 0, 0, 0);
    float angle = glm::angle(q);
    if (angle < 1e-6f) return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(angle * static_cast<float>(k), glm::axis(q));
}

glm::quat RotationAt(const TweenRecord& t, int loop, float p) {
    const float k = static_cast<float>(loop);
    switch (t.rotateMode) {
        case RotateMode::Fast: {
            if (loop == 0) return glm::slerp(t.fromRotation, t.toRotation, p);
            // Incremental: every loop turns by the first loop's rotation once more.
            glm::quat step = t.toRotation * glm::inverse(t.fromRotation);
            // The step multiplies from the left, matching how it was derived. From 0 to 90 degrees
            // about one axis, loop 2 at p = 0.5 starts at 180 and gives 225.
            glm::quat base = Power(step, loop) * t.fromRotation;
            return glm::slerp(base, step * base, p);
        }
        case RotateMode::FastBeyond360:
            // Interpolating the Euler angles instead of quaternions keeps whole turns: 0 to 720 at
            // p = 0.5 passes through 360.
            return Transform::EulerToQuat(Xyz(t.from) + Xyz(t.to - t.from) * (k + p));
        case RotateMode::WorldAxisAdd: return Transform::EulerToQuat(Xyz(t.to) * (k + p)) * t.fromRotation;
        case RotateMode::LocalAxisAdd: return t.fromRotation * Transform::EulerToQuat(Xyz(t.to) * (k + p));
    }
    return t.fromRotation;
}

}  // namespace

// Rewrites `to`, `toRotation` and `duration` in place, so a second run on a relative record would
// add the start again.
void TweenValues::Begin(TweenRecord& t, Object* owner) {
    switch (t.kind) {
        case TweenKind::Move:
        case TweenKind::LocalMove:
        case TweenKind::Jump:
        case TweenKind::LocalJump:
        case TweenKind::Scale: {
            t.from = glm::vec4(ReadPosition(t, *static_cast<Transform*>(owner)), 0.0f);
            if (t.relative) t.to += t.from;
            break;
        }
        case TweenKind::Rotate:
        case TweenKind::LocalRotate:
        case TweenKind::RotateVia: {
            t.fromRotation = ReadRotation(t, owner);
            t.from = glm::vec4(Transform::QuatToEuler(t.fromRotation), 0.0f);
            if (t.quaternionTarget) {
                if (t.relative) t.toRotation = t.fromRotation * t.toRotation;
                // A quaternion end leaves `to` unset, and only Fast works from toRotation alone.
                t.rotateMode = RotateMode::Fast;
            } else {
                bool additive = t.rotateMode == RotateMode::WorldAxisAdd || t.rotateMode == RotateMode::LocalAxisAdd;
                // The axis-add modes apply `to` on top of the start themselves, so adding it here
                // would count the start twice.
                if (t.relative && !additive) t.to += t.from;
                t.toRotation = Transform::EulerToQuat(Xyz(t.to));
            }
            break;
        }
        case TweenKind::Value:
            if (t.getter) t.from = t.getter();
            if (t.relative) t.to += t.from;
            break;
        case TweenKind::Call:
        case TweenKind::Sequence: break;
    }
    // Until here `duration` holds units or degrees per second. This comes after the switch because
    // Distance needs the final ends: 10 units at speed 4 become 2.5 seconds. Nested tweens keep
    // their duration as it is.
    if (t.speedBased && !t.nested && t.kind != TweenKind::Call && t.kind != TweenKind::Sequence) {
        const float speed = t.duration;
        if (speed <= 0.0f) {
            Log::Warning("speed-based tween with a speed of " + std::to_string(speed) + " ends at once");
            t.duration = 0.0f;
        } else {
            t.duration = Distance(t) / speed;
        }
    }
}

void TweenValues::Apply(TweenRecord& t, Object* owner, int loop, float p) {
    const float k = static_cast<float>(loop);
    // Only transform tweens are owned by their Transform; others may be owned by anything.
    auto transform = [owner] { return static_cast<Transform*>(owner); };
    switch (t.kind) {
        case TweenKind::Move:
        case TweenKind::LocalMove:
        case TweenKind::Scale: {
            // Adding the loop to the progress lets later loops continue onward: from 2 to 5, loop
            // 2 at p = 0.5 gives 2 + 3 * 2.5 = 9.5.
            glm::vec3 v = Xyz(t.from) + Xyz(t.to - t.from) * (k + p);
            if (t.kind == TweenKind::Move) transform()->SetPosition(v);
            else if (t.kind == TweenKind::LocalMove) transform()->SetLocalPosition(v);
            else transform()->SetLocalScale(v);
            break;
        }
        case TweenKind::Jump:
        case TweenKind::LocalJump: {
            // The straight line from start to end plus a parabola per hop. Ease and time
            // move along that path, so the path itself keeps its shape and hits the end.
            glm::vec3 v = Xyz(t.from) + Xyz(t.to - t.from) * (k + p);
            float hops = p * static_cast<float>(t.jumpCount);
            float phase = hops - std::floor(hops);
            // The factor 4 makes the peak equal jumpPower, since phase * (1 - phase) tops out at
            // 0.25. With two hops, p = 0.25 is the first peak; at p = 1 the phase is 0, so the
            // height offset vanishes.
            v.y += t.jumpPower * 4.0f * phase * (1.0f - phase);
            if (t.kind == TweenKind::Jump) transform()->SetPosition(v);
            else transform()->SetLocalPosition(v);
            break;
        }
        case TweenKind::Rotate: transform()->SetRotation(RotationAt(t, loop, p)); break;
        case TweenKind::LocalRotate: transform()->SetLocalRotation(RotationAt(t, loop, p)); break;
        case TweenKind::RotateVia:
            if (t.rotationSetter) t.rotationSetter(RotationAt(t, loop, p));
            break;
        case TweenKind::Value: {
            glm::vec4 v = t.from + (t.to - t.from) * (k + p);
            // Rounding has to happen before the setter, whose conversion to int cuts off the
            // fraction: 2.9 would arrive as 2.
            if (t.integer) v = glm::round(v);
            if (t.setter) t.setter(v);
            break;
        }
        case TweenKind::Call:
        case TweenKind::Sequence: break;
    }
}

}  // namespace engine
