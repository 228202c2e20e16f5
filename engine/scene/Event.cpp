/*
 * Keeps handlers in one vector in subscription order; removing one only flags its entry, and
 * Compact erases flagged entries once no raise is running.
 */
#include "engine/scene/Event.h"

#include <algorithm>

namespace engine {

Event::Token Event::Subscribe(Handler handler) { return Subscribe(nullptr, std::move(handler)); }

Event::Token Event::Subscribe(const void* key, Handler handler) {
    Token token = _nextToken++;
    _entries.push_back({token, key, std::move(handler), false});
    return token;
}

void Event::Unsubscribe(Token token) {
    for (auto& e : _entries)
        if (e.token == token) e.removed = true;
    Compact();
}

void Event::Unsubscribe(const void* key) {
    // Subscriptions made without a key store null, so matching null here would remove all of them.
    if (!key) return;
    for (auto& e : _entries)
        if (e.key == key) e.removed = true;
    Compact();
}

void Event::Raise() {
    // A depth, not a flag: if a handler raises this event again, the inner raise ends at depth 1
    // and erases nothing, so the outer loop's index still fits.
    ++_raising;
    // Index loop: handlers may append; only the ones present at the start run now.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count && i < _entries.size(); ++i) {
        if (_entries[i].removed) continue;
        Handler handler = _entries[i].handler;  // copy: the vector may grow under us
        handler();
    }
    --_raising;
    Compact();
}

int Event::SubscriberCount() const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.removed; }));
}

void Event::Clear() {
    // Called from a handler, this also silences the handlers the running raise has yet to reach.
    for (auto& e : _entries) e.removed = true;
    Compact();
}

void Event::Compact() {
    if (_raising > 0) return;
    std::erase_if(_entries, [](const Entry& e) { return e.removed; });
}

}  // namespace engine
