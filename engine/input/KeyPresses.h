#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Every key pressed, by SDL's key name ("W", "Escape", "Left"), for code that takes any
/// key rather than the direction keys alone: rebinding a key, say. Held-key repeats are
/// not presses.
class KeyPresses {
public:
    using Handler = std::function<void(std::string_view keyName)>;

    /// By key (usually `this`); the owner unsubscribes by key in OnDisable.
    static void Subscribe(const void* key, Handler handler);
    static void Unsubscribe(const void* key);
    /// From the window's event pump (or a test or replay). Handlers run at once and may
    /// unsubscribe themselves.
    static void Raise(std::string_view keyName);

private:
    struct Subscriber {
        const void* key;
        Handler handler;
    };
    static std::vector<Subscriber>& Subscribers();
};

}  // namespace engine
