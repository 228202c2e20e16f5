#pragma once
#include <cstdint>
#include <functional>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

/// What happens when a loop ends: start over, run back, or carry on from where it ended.
enum class LoopType { Restart, Yoyo, Incremental };

/// How a rotation tween reaches an Euler target.
enum class RotateMode {
    Fast,           ///< the shortest way to the target orientation
    FastBeyond360,  ///< angle by angle, so 720 on Y spins twice
    WorldAxisAdd,   ///< adds the angles about the world axes
    LocalAxisAdd,   ///< adds the angles about the object's own axes
};

/// A handle to a running tween, sequence or delayed call, made by the creators in
/// Tweens.h. It is a weak handle: once the tween finished, was killed or its owner was
/// destroyed the handle reads inactive and every call on it does nothing, so keeping one
/// for ever is safe. Setters chain and are meant to be called right after creation,
/// before the frame's tween step starts the tween.
class Tween {
public:
    Tween() = default;

    /// Default OutQuad (sequences: Linear).
    Tween& SetEase(Ease ease);
    /// Plays `loops` times; -1 loops for ever and never completes. 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Waits this long before it starts; its start values are read when the wait ends.
    Tween& SetDelay(float seconds);
    /// Reads the duration as a speed: units per second (degrees for rotations), so the
    /// length follows from the distance it will cover. Ignored inside sequences.
    Tween& SetSpeedBased(bool speedBased = true);
    /// True: advances on real time, also while the time scale is 0. Tweens default to
    /// scaled time, delayed calls to real time.
    Tween& SetUpdate(bool unscaled);
    /// The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);

    /// Callbacks run in the frame's tween step. They may create, kill or complete any
    /// tween, this one included. None of them runs once the owner is destroyed.
    /// OnStart: once, when the delay is over and the start values were read.
    Tween& OnStart(std::function<void()> callback);
    /// After every step that wrote a new value.
    Tween& OnUpdate(std::function<void()> callback);
    /// Once, when the last loop ends (never for -1 loops) or on Complete().
    Tween& OnComplete(std::function<void()> callback);
    /// Once, when the tween goes away by Kill or completion (not when its owner dies).
    Tween& OnKill(std::function<void()> callback);

    /// Stops the tween where it is. With `complete` it first jumps to its end and runs
    /// OnComplete; without, OnComplete never runs.
    void Kill(bool complete = false);
    /// Jumps to the end (a tween looping for ever to the end of its current loop), runs
    /// OnComplete and ends.
    void Complete();
    void Pause();
    void Play();
    /// Back to the start values, then plays again from the beginning, delay included.
    void Restart();

    bool IsActive() const;
    /// Active and not paused (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    /// Seconds played in the current loop's clock, delay excluded, loops included.
    float Elapsed() const;
    /// Seconds of one loop; for speed-based tweens known once the tween started.
    float Duration() const;
    int CompletedLoops() const;

    bool operator==(const Tween&) const = default;

    /// Kills every tween owned by or moving `target` (a game object's tweens include
    /// those of its Transform). Returns how many.
    static int KillTweensOf(Object& target, bool complete = false);

protected:
    friend class TweenManager;
    friend class Sequence;
    Tween(uint32_t slot, uint32_t serial) : _slot(slot), _serial(serial) {}

    uint32_t _slot = 0;
    uint32_t _serial = 0;
};

}  // namespace engine
