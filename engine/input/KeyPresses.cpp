/*
 * Passes a pressed key's name straight to the subscribed handlers, which sit in one list for the
 * whole program and are removed by owner key.
 */
#include "engine/input/KeyPresses.h"

#include <algorithm>

namespace engine {

std::vector<KeyPresses::Subscriber>& KeyPresses::Subscribers() {
    static std::vector<Subscriber> subscribers;
    return subscribers;
}

void KeyPresses::Subscribe(const void* key, Handler handler) { Subscribers().push_back({key, std::move(handler)}); }

void KeyPresses::Unsubscribe(const void* key) {
    std::erase_if(Subscribers(), [key](const Subscriber& s) { return s.key == key; });
}

void KeyPresses::Raise(std::string_view keyName) {
    // A snapshot: a handler that unsubscribes (or subscribes another) changes the list.
    const std::vector<Subscriber> snapshot = Subscribers();
    for (const Subscriber& s : snapshot) {
        // Looked up again before each call, since an earlier handler may have unsubscribed this
        // key; one subscribed meanwhile first runs at the next Raise.
        const auto& live = Subscribers();
        const bool stillThere = std::any_of(live.begin(), live.end(), [&](const Subscriber& l) { return l.key == s.key; });
        if (stillThere) s.handler(keyName);
    }
}

}  // namespace engine
