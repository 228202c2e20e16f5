/*
 * Carries out calls on a handle by looking its record up afresh each time. Lookup asks the manager
 * for the slot and serial, and a null answer turns the call into nothing or a zero result.
 * Setters, Pause and Play write to the record; Kill, Complete and Restart go through the manager,
 * because they may run callbacks or write values.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

namespace {

TweenRecord* Lookup(uint32_t slot, uint32_t serial) {
    TweenManager* m = TweenManager::TryInstance();
    return m ? m->Find(slot, serial) : nullptr;
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* t = Lookup(_slot, _serial)) t->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenRecord* t = Lookup(_slot, _serial)) {
        // Any negative count becomes -1 and 0 becomes 1, so the manager sees either -1 or at least
        // 1.
        t->loops = loops < 0 ? -1 : std::max(loops, 1);
        t->loopType = type;
    }
    return *this;
}

// Ignored after the start: played time is elapsed minus delay, so a new delay would make the tween
// jump.
Tween& Tween::SetDelay(float seconds) {
    if (TweenRecord* t = Lookup(_slot, _serial))
        if (!t->started) t->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (TweenRecord* t = Lookup(_slot, _serial))
        if (!t->started) t->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (TweenRecord* t = Lookup(_slot, _serial)) t->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenRecord* t = Lookup(_slot, _serial))
        if (!t->started) t->relative = relative;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (TweenRecord* t = Lookup(_slot, _serial)) t->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenRecord* t = Lookup(_slot, _serial)) t->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenRecord* t = Lookup(_slot, _serial)) t->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenRecord* t = Lookup(_slot, _serial)) t->onKill = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    // The manager acts on the slot alone, so the serial must be checked first, or an old handle
    // could end the slot's new tween.
    if (Lookup(_slot, _serial)) TweenManager::Instance().Kill(_slot, complete);
}

void Tween::Complete() {
    if (Lookup(_slot, _serial)) TweenManager::Instance().Complete(_slot);
}

void Tween::Pause() {
    if (TweenRecord* t = Lookup(_slot, _serial)) t->paused = true;
}

void Tween::Play() {
    if (TweenRecord* t = Lookup(_slot, _serial)) t->paused = false;
}

void Tween::Restart() {
    if (Lookup(_slot, _serial)) TweenManager::Instance().Restart(_slot);
}

// Looking up can change state: Find drops a tween whose owner is gone.
bool Tween::IsActive() const { return Lookup(_slot, _serial) != nullptr; }

bool Tween::IsPlaying() const {
    const TweenRecord* t = Lookup(_slot, _serial);
    return t && !t->paused;
}

float Tween::Elapsed() const {
    const TweenRecord* t = Lookup(_slot, _serial);
    return t ? static_cast<float>(std::max(0.0, t->elapsed - t->delay)) : 0.0f;
}

float Tween::Duration() const {
    const TweenRecord* t = Lookup(_slot, _serial);
    return t ? t->duration : 0.0f;
}

int Tween::CompletedLoops() const {
    const TweenRecord* t = Lookup(_slot, _serial);
    if (!t) return 0;
    // Avoids dividing by 0: an instant tween counts all its loops once completed, an endless one
    // 0.
    if (t->duration <= 0.0f) return t->completed ? std::max(t->loops, 0) : 0;
    // With delay 1, duration 0.5 and elapsed 2.2 this is floor(1.2 / 0.5) = 2. The small addend
    // counts a loop whose end was missed by rounding.
    int loops = static_cast<int>(std::floor(std::max(0.0, t->elapsed - t->delay) / t->duration + 1e-6));
    return t->loops >= 0 ? std::min(loops, t->loops) : loops;
}

int Tween::KillTweensOf(Object& target, bool complete) {
    TweenManager* m = TweenManager::TryInstance();
    return m ? m->KillTweensOf(target, complete) : 0;
}

}  // namespace engine
