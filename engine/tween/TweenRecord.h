#pragma once
// The tween manager's own bookkeeping; game code uses Tween, Sequence and Tweens.h.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class TweenKind : uint8_t {
    Move, LocalMove, Jump, LocalJump, Scale,
    Rotate, LocalRotate, RotateVia,
    Value, Call, Sequence,
};

/// Decides how "owner is gone" is tested without a cast every frame.
enum class OwnerKind : uint8_t { None, GameObject, Component, Other };

/// One step of a sequence: a nested tween (slot and serial) or a callback.
struct SequenceStep {
    float atSeconds = 0.0f;
    float lengthSeconds = 0.0f;
    uint32_t slot = 0;
    uint32_t serial = 0;
    std::function<void()> callback;
};

struct TweenRecord {
    uint32_t serial = 0;  // 0: a free slot
    TweenKind kind = TweenKind::Call;
    OwnerKind ownerKind = OwnerKind::None;
    Ease ease = kDefaultEase;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    bool killed = false;     // gone for every handle; the slot is freed after the frame's step
    bool paused = false;
    bool started = false;    // the delay is over and the start values were read
    bool completed = false;
    bool unscaled = false;
    bool speedBased = false;
    bool relative = false;
    bool nested = false;     // played by its sequence, not by the manager
    bool locked = false;     // a sequence that started takes no more steps
    bool integer = false;    // value tweens of whole numbers round what they write
    bool quaternionTarget = false;
    int loops = 1;
    int64_t createdFrame = 0;
    Handle owner;
    float delay = 0.0f;
    float duration = 0.0f;
    double elapsed = 0.0;    // on its own clock since creation, delay included

    glm::vec4 from{0.0f};    // start and end values; transforms use xyz, rotations Euler degrees
    glm::vec4 to{0.0f};
    glm::quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float jumpPower = 0.0f;
    int jumpCount = 1;

    std::function<glm::vec4()> getter;
    std::function<void(const glm::vec4&)> setter;
    std::function<glm::quat()> rotationGetter;
    std::function<void(const glm::quat&)> rotationSetter;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    std::vector<SequenceStep> steps;
    float lastStepAt = 0.0f;   // where Join puts the next step
    int sequenceLoop = 0;      // loop and time last played, so steps run once per crossing
    float sequenceTime = -1.0f;
};

}  // namespace engine
