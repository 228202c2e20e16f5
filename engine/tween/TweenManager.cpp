/*
 * Stores the tween records and plays them once a frame. Update advances each running tween through
 * GoTo, which handles delay, start, loops, values and callbacks; for a sequence it goes through
 * PlaySequence and PassSequence, which call GoTo again for the children. Ending takes two steps:
 * Drop only marks a record killed, and Compact frees the slots after the loop. Callbacks may kill
 * the tween being played, so code that goes on after one tests killed first.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenValues.h"

namespace engine {

namespace {

// Serials are unique across worlds, so a handle kept past its world never matches a
// tween of the next one.
uint32_t g_nextSerial = 1;

// Frame times are sums of floats: a tween due after exactly 2 s may sit a hair short of
// it after 120 frames of 1/60 s.
constexpr double kEndSlackSeconds = 1e-5;

}  // namespace

TweenManager::TweenManager() { _instance = this; }

TweenManager::~TweenManager() {
    if (_instance == this) _instance = nullptr;
}

TweenManager& TweenManager::Instance() {
    assert(_instance);
    return *_instance;
}

TweenRecord& TweenManager::At(uint32_t slot) { return _chunks[slot / kChunkSize][slot % kChunkSize]; }

uint32_t TweenManager::AllocateSlot() {
    if (!_freeSlots.empty()) {
        uint32_t slot = _freeSlots.back();
        _freeSlots.pop_back();
        return slot;
    }
    // Growing moves only the chunk pointers, never the records, so a TweenRecord reference held
    // across a callback stays valid.
    if (_slotCount >= _chunks.size() * kChunkSize) _chunks.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
    return _slotCount++;
}

TweenRecord& TweenManager::Create(TweenKind kind, Handle owner, uint32_t& slotOut) {
    slotOut = AllocateSlot();
    TweenRecord& t = At(slotOut);
    t = TweenRecord{};
    t.serial = g_nextSerial++;
    // 0 marks a free record and an empty handle, so the counter skips it on wrapping.
    if (g_nextSerial == 0) g_nextSerial = 1;
    t.kind = kind;
    t.createdFrame = Time::frameCount();
    t.owner = owner;
    if (owner.index != 0) {
        Object* o = Object::Resolve(owner);
        // The kind stored here lets ResolveOwner use static_cast later. A vanished owner gives
        // null, which both casts pass on, so it is stored as Other and fails the check below.
        if (dynamic_cast<GameObject*>(o)) t.ownerKind = OwnerKind::GameObject;
        else if (dynamic_cast<Component*>(o)) t.ownerKind = OwnerKind::Component;
        else t.ownerKind = OwnerKind::Other;
        bool alive = false;
        ResolveOwner(t, alive);
        t.killed = !alive;  // an owner that is already gone gets a tween that never runs
    }
    _running.push_back(slotOut);
    return t;
}

Tween TweenManager::HandleOf(uint32_t slot) { return Tween(slot, At(slot).serial); }
Sequence TweenManager::SequenceHandleOf(uint32_t slot) { return Sequence(slot, At(slot).serial); }

TweenRecord* TweenManager::Find(uint32_t slot, uint32_t serial) {
    if (slot == 0 || slot >= _slotCount || serial == 0) return nullptr;
    TweenRecord& t = At(slot);
    if (t.serial != serial || t.killed) return nullptr;
    bool alive = false;
    ResolveOwner(t, alive);
    if (!alive) {
        Drop(t);  // the owner went before the tween step noticed: nothing may run
        return nullptr;
    }
    return &t;
}

// Returns null both for no owner and for a dead one; only alive tells them apart. A game object or
// component marked for destruction already counts as dead.
Object* TweenManager::ResolveOwner(const TweenRecord& t, bool& alive) const {
    alive = true;
    if (t.ownerKind == OwnerKind::None) return nullptr;
    Object* o = Object::Resolve(t.owner);
    if (!o) alive = false;
    else if (t.ownerKind == OwnerKind::GameObject) alive = !static_cast<GameObject*>(o)->IsMarkedForDestroy();
    else if (t.ownerKind == OwnerKind::Component) alive = !static_cast<Component*>(o)->IsMarkedForDestroy();
    return alive ? o : nullptr;
}

void TweenManager::Update(float scaledSeconds, float unscaledSeconds) {
    assert(!_updating && "tweens cannot be updated from inside a tween callback");
    _updating = true;
    const int64_t frame = Time::frameCount();
    // Tweens that callbacks create during this loop land past `count` and wait a frame.
    const size_t count = _running.size();
    for (size_t i = 0; i < count; ++i) {
        const uint32_t slot = _running[i];
        TweenRecord& t = At(slot);
        // A nested tween gets its time from its sequence and would otherwise advance twice.
        if (t.killed || t.nested) continue;
        if (t.paused) {
            bool alive = false;
            ResolveOwner(t, alive);
            if (!alive) Drop(t);
            continue;
        }
        // In its creation frame a tween steps by 0, so one without a delay starts at its beginning
        // and not part-way in.
        const double dt = t.createdFrame == frame ? 0.0 : (t.unscaled ? unscaledSeconds : scaledSeconds);
        if (GoTo(slot, t.elapsed + dt, Mode::Play) && t.completed) Finish(t);
    }
    _updating = false;
    Compact();
}

// Moves a tween to an absolute time, delay included. Play runs callbacks, Rewind runs none, and
// Complete jumps to the end even from inside the delay. False means the tween is dead and the
// caller must leave it alone.
bool TweenManager::GoTo(uint32_t slot, double time, Mode mode) {
    TweenRecord& t = At(slot);
    if (t.killed) return false;
    bool alive = false;
    Object* owner = ResolveOwner(t, alive);
    if (!alive) {
        Drop(t);
        return false;
    }
    const bool callbacks = mode != Mode::Rewind;
    if (time < t.delay && mode != Mode::Complete) {
        t.elapsed = time;
        if (!t.started) return true;
        time = t.delay;  // back inside the delay: show the start values
    }
    if (!t.started) {
        // Set before onStart, so a callback that completes or restarts this tween does not start
        // it twice.
        t.started = true;
        if (t.kind == TweenKind::Sequence) {
            t.locked = true;
            // PassSequence relies on time order; the stable sort keeps steps at the same time in
            // the order they were added.
            std::stable_sort(t.steps.begin(), t.steps.end(),
                             [](const SequenceStep& a, const SequenceStep& b) { return a.atSeconds < b.atSeconds; });
        }
        TweenValues::Begin(t, owner);
        if (callbacks && t.onStart) {
            t.onStart();
            if (t.killed) return false;
        }
    }

    const double played = std::max(0.0, time - t.delay);
    const double loopSeconds = t.duration;
    const bool finite = t.loops >= 0;
    // With delay 1, duration 0.5, 3 loops and time 2.2, played is 1.2, the loop is 2 and the
    // fraction (1.2 - 1.0) / 0.5 = 0.4. The cap keeps the double within int range. A zero length
    // gives loop 0 and leaves fraction at 1, with no division.
    const int currentLoop = loopSeconds > 0.0 ? static_cast<int>(std::min(std::floor(played / loopSeconds), double(INT_MAX - 1))) : 0;
    const bool done = mode == Mode::Complete || (finite && played >= loopSeconds * t.loops - kEndSlackSeconds);
    int loop = currentLoop;
    float fraction = 1.0f;
    if (done) {
        // A finite tween lands on the end of its last loop however far the step overshot, at 2.5
        // in the example above. An endless one has no last loop, so Complete ends the current one.
        loop = finite ? t.loops - 1 : currentLoop;
        if (finite) time = t.delay + loopSeconds * t.loops;
    } else if (loopSeconds > 0.0) {
        fraction = static_cast<float>((played - currentLoop * loopSeconds) / loopSeconds);
    }

    if (t.kind == TweenKind::Sequence) {
        PlaySequence(t, loop, fraction, mode);
        if (t.killed) return false;
    } else {
        // Odd yoyo loops mirror the time, not the result, so they retrace the same curve: a
        // quarter into loop 1 evaluates the ease at 0.75.
        const bool backwards = t.loopType == LoopType::Yoyo && (loop & 1);
        const float progress = EvaluateEase(t.ease, backwards ? 1.0f - fraction : fraction);
        TweenValues::Apply(t, owner, t.loopType == LoopType::Incremental ? loop : 0, progress);
    }
    t.elapsed = time;
    if (callbacks && t.onUpdate) {
        t.onUpdate();
        if (t.killed) return false;
    }
    if (!done) {
        t.completed = false;  // a sequence replaying this tween completes it again
        return true;
    }
    if (!t.completed) {
        // Set before onComplete, so a Complete call inside it does not run it again.
        t.completed = true;
        if (callbacks && t.onComplete) t.onComplete();
    }
    return !t.killed;
}

// sequenceLoop and sequenceTime hold where the last step stopped. Each call plays on from there,
// loop by loop, and timeAt bends the position by the sequence's own ease.
void TweenManager::PlaySequence(TweenRecord& s, int loop, float fraction, Mode mode) {
    const bool callbacks = mode != Mode::Rewind;
    auto timeAt = [&s](int lp, float fr) {
        const bool backwards = s.loopType == LoopType::Yoyo && (lp & 1);
        return EvaluateEase(s.ease, backwards ? 1.0f - fr : fr) * s.duration;
    };
    if (mode == Mode::Rewind) {
        PassSequence(s, s.sequenceTime, 0.0f, false, mode);
        s.sequenceLoop = 0;
        s.sequenceTime = -1.0f;  // steps at 0 run again on the next pass
        return;
    }
    if (loop < s.sequenceLoop) s.sequenceLoop = loop;
    // Finish every loop this step crossed, so each step still runs once per loop. A huge
    // step over a tiny looping sequence skips loops past a bound instead of spinning.
    for (int crossed = 0; s.sequenceLoop < loop; ++crossed) {
        if (crossed == 64) {
            s.sequenceLoop = loop;
            break;
        }
        const float end = timeAt(s.sequenceLoop, 1.0f);
        PassSequence(s, s.sequenceTime, end, callbacks, mode);
        if (s.killed) return;
        ++s.sequenceLoop;
        if (s.loopType == LoopType::Yoyo) {
            s.sequenceTime = end;
        } else {
            // Runs the loop back silently, so the children show their start values again before
            // the next loop plays.
            PassSequence(s, end, 0.0f, false, Mode::Rewind);
            s.sequenceTime = -1.0f;
        }
        if (s.killed) return;
    }
    const float now = timeAt(loop, fraction);
    PassSequence(s, s.sequenceTime, now, callbacks, mode);
    if (!s.killed) s.sequenceTime = now;
}

void TweenManager::PassSequence(TweenRecord& s, float from, float to, bool callbacks, Mode mode) {
    if (from == to) return;
    const Mode childMode = mode == Mode::Rewind ? Mode::Rewind : Mode::Play;
    const size_t n = s.steps.size();
    for (size_t k = 0; k < n; ++k) {
        // Forwards in timeline order; backwards in reverse, so the earliest step's start
        // values are the ones left standing.
        SequenceStep& step = s.steps[to > from ? k : n - 1 - k];
        const float at = step.atSeconds;
        const float end = at + step.lengthSeconds;
        if (step.slot == 0) {
            // One end of the range is open, so passes 0 to 0.5 and 0.5 to 1 run a callback at 0.5
            // once, and a yoyo turning at 2 runs one at 2 once.
            const bool crossed = to > from ? (at > from && at <= to) : (at >= to && at < from);
            if (crossed && callbacks && step.callback) step.callback();
        } else if (TweenRecord* child = Find(step.slot, step.serial)) {
            const bool touched = to > from ? (to >= at && from < end) : (child->started && to <= end && from > at);
            // A pass from 0 to 3 over a child at 1 with length 1.5 clamps 2 to 1.5, so the child
            // lands exactly on its end.
            if (touched) GoTo(step.slot, std::clamp(to - at, 0.0f, step.lengthSeconds), childMode);
        }
        if (s.killed) return;
    }
}

void TweenManager::Kill(uint32_t slot, bool complete) {
    TweenRecord& t = At(slot);
    if (t.killed) return;
    if (complete && !t.nested) {
        Complete(slot);
        return;
    }
    Finish(t);
}

void TweenManager::Complete(uint32_t slot) {
    TweenRecord& t = At(slot);
    if (t.killed || t.nested) return;
    if (GoTo(slot, t.elapsed, Mode::Complete)) Finish(t);
}

void TweenManager::Restart(uint32_t slot) {
    TweenRecord& t = At(slot);
    if (t.killed || t.nested) return;
    if (t.started && !GoTo(slot, 0.0, Mode::Rewind)) return;
    // With a delay, GoTo stops at the delay's end; setting 0 makes the wait run again.
    t.elapsed = 0.0;
    t.completed = false;
    t.paused = false;
}

void TweenManager::Finish(TweenRecord& t) {
    if (t.killed) return;
    // Comes before onKill, so inside it the handle reads inactive and another Kill does nothing.
    Drop(t);
    if (t.onKill) t.onKill();  // the record stays in place until Compact, so this is safe
}

void TweenManager::Drop(TweenRecord& t) {
    t.killed = true;
    for (const SequenceStep& step : t.steps)
        if (TweenRecord* child = Find(step.slot, step.serial)) Drop(*child);
}

int TweenManager::KillTweensOf(const Object& target, bool complete) {
    const Handle self = target.handle();
    Handle transform;
    if (auto* go = dynamic_cast<const GameObject*>(&target)) transform = go->transform().handle();
    // Collected first: completion callbacks may start new tweens on the same target,
    // and those must live.
    std::vector<std::pair<uint32_t, uint32_t>> found;
    // Scans the slots rather than _running, because Compact takes nested tweens out of that list.
    for (uint32_t slot = 1; slot < _slotCount; ++slot) {
        const TweenRecord& t = At(slot);
        if (t.serial == 0 || t.killed || t.owner.index == 0) continue;
        if (t.owner == self || (transform.index != 0 && t.owner == transform)) found.emplace_back(slot, t.serial);
    }
    int killed = 0;
    // Looked up again, since killing an earlier one may have ended this one too, through a
    // callback or as a child of its sequence.
    for (auto [slot, serial] : found)
        if (Find(slot, serial)) {
            Kill(slot, complete);
            ++killed;
        }
    return killed;
}

bool TweenManager::AddToSequence(uint32_t sequenceSlot, uint32_t childSlot, uint32_t childSerial, float atSeconds) {
    TweenRecord& s = At(sequenceSlot);
    // A nested sequence's length was already copied into its parent's step, so a later addition
    // would not lengthen the parent.
    if (s.locked || s.nested) {
        Log::Error(s.locked ? "cannot add to a sequence that has started playing; build it before the next tween step"
                            : "cannot add to a sequence that is inside another one; build it first, then nest it");
        return false;
    }
    TweenRecord* child = Find(childSlot, childSerial);
    if (!child) return false;  // its owner is already gone: nothing to play
    if (childSlot == sequenceSlot || child->nested || child->started) {
        Log::Error(childSlot == sequenceSlot ? "a sequence cannot contain itself"
                   : child->nested           ? "this tween is already inside a sequence"
                                             : "this tween has already started; add tweens to a sequence right after creating them");
        return false;
    }
    if (child->loops < 0) {
        Log::Warning("a tween looping for ever inside a sequence plays once");
        child->loops = 1;
    }
    if (child->speedBased) {
        Log::Warning("speed-based timing is ignored inside a sequence; the duration is read as seconds");
        child->speedBased = false;
    }
    child->nested = true;
    // Needs loops to be at least 1 and duration in seconds, hence the changes above. Delay 0.5,
    // duration 1 and 2 loops make 2.5; placed at 1, the sequence lasts at least 3.5.
    const float length = child->delay + child->duration * static_cast<float>(child->loops);
    s.steps.push_back(SequenceStep{atSeconds, length, childSlot, childSerial, {}});
    s.duration = std::max(s.duration, atSeconds + length);
    s.lastStepAt = atSeconds;
    return true;
}

void TweenManager::Release(uint32_t slot) {
    TweenRecord& t = At(slot);
    if (t.serial == 0) return;
    // A child's slot may have been freed and reused already; the serial tells.
    for (const SequenceStep& step : t.steps)
        if (step.slot != 0 && At(step.slot).serial == step.serial) Release(step.slot);
    t = TweenRecord{};
    _freeSlots.push_back(slot);
}

void TweenManager::Compact() {
    std::erase_if(_running, [this](uint32_t slot) {
        TweenRecord& t = At(slot);
        if (t.killed) Release(slot);
        // Release resets the record, so serial 0 removes the entry. Nested tweens leave the list
        // too but keep their record until their sequence releases it.
        return t.serial == 0 || t.killed || t.nested;
    });
}

int TweenManager::ActiveCount() const {
    int n = 0;
    for (uint32_t slot : _running) {
        const TweenRecord& t = _chunks[slot / kChunkSize][slot % kChunkSize];
        if (t.serial != 0 && !t.killed && !t.nested) ++n;
    }
    return n;
}

}  // namespace engine
