/*
 * Lays out a sequence's timeline by writing to its TweenRecord before it starts. Each method first
 * goes through Open, and changes nothing when the sequence is gone or locked. Tweens are placed by
 * TweenManager::AddToSequence, while callbacks and intervals edit the record here; duration marks
 * the end where Append puts the next step, lastStepAt the start that Join reuses.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

namespace {

/// The sequence's record while it still takes steps; null (logged) once it started.
TweenRecord* Open(uint32_t slot, uint32_t serial) {
    TweenManager* m = TweenManager::TryInstance();
    TweenRecord* s = m ? m->Find(slot, serial) : nullptr;
    if (s && s->locked) {
        Log::Error("cannot add to a sequence that has started playing; build it before the next tween step");
        return nullptr;
    }
    return s;
}

void AddCallback(TweenRecord& s, float atSeconds, std::function<void()> callback) {
    // Slot 0 is how PassSequence tells a callback from a tween. Its length is 0, so it lengthens
    // the sequence only when placed past the end.
    s.steps.push_back(SequenceStep{atSeconds, 0.0f, 0, 0, std::move(callback)});
    s.duration = std::max(s.duration, atSeconds);
    s.lastStepAt = atSeconds;
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
    if (TweenRecord* s = Open(_slot, _serial)) TweenManager::Instance().AddToSequence(_slot, tween._slot, tween._serial, s->duration);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (TweenRecord* s = Open(_slot, _serial)) TweenManager::Instance().AddToSequence(_slot, tween._slot, tween._serial, s->lastStepAt);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
    if (Open(_slot, _serial)) TweenManager::Instance().AddToSequence(_slot, tween._slot, tween._serial, std::max(atSeconds, 0.0f));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // lastStepAt stays, so after a 1 s tween at 0 and a 0.5 s interval, Join still starts at 0 and
    // Append at 1.5.
    if (TweenRecord* s = Open(_slot, _serial)) s->duration += std::max(seconds, 0.0f);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (TweenRecord* s = Open(_slot, _serial)) {
        seconds = std::max(seconds, 0.0f);
        for (SequenceStep& step : s->steps) step.atSeconds += seconds;
        s->duration += seconds;
        // Moves with the steps, or a later Join would miss the step it should accompany.
        s->lastStepAt += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenRecord* s = Open(_slot, _serial)) AddCallback(*s, s->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (TweenRecord* s = Open(_slot, _serial)) AddCallback(*s, std::max(atSeconds, 0.0f), std::move(callback));
    return *this;
}

}  // namespace engine
