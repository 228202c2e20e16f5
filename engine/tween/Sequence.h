#pragma once
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

/// A tween made of tweens and callbacks laid out on one timeline. Build it right after
/// creation: once it started playing it takes no more steps. A tween added to a sequence
/// is played by it (its delay and loops count towards its length; -1 loops count as 1)
/// and should be fully set up before it is added. Its own handle can still kill it (the
/// sequence then skips it); pausing, completing and restarting belong to the sequence.
/// Loops of a sequence: Restart and Yoyo; Incremental plays as Restart.
class Sequence : public Tween {
public:
    Sequence() = default;

    /// At the current end of the timeline.
    Sequence& Append(Tween tween);
    /// At the same time as the step added last.
    Sequence& Join(Tween tween);
    Sequence& Insert(float atSeconds, Tween tween);
    /// Empty time at the end.
    Sequence& AppendInterval(float seconds);
    /// Empty time at the start: everything already laid out moves later.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    friend class TweenManager;
    Sequence(uint32_t slot, uint32_t serial) : Tween(slot, serial) {}
};

}  // namespace engine
