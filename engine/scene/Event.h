#pragma once
#include <functional>
#include <vector>

namespace engine {

/// A multicast, parameterless event. Subscribers run in subscription order; one that
/// unsubscribes itself (or another) during a raise is skipped from then on, and one
/// added during a raise first runs at the next raise.
class Event {
public:
    using Handler = std::function<void()>;
    using Token = int;

    Token Subscribe(Handler handler);
    /// Subscribes under a key (usually `this`), so the owner can unsubscribe by key.
    Token Subscribe(const void* key, Handler handler);
    void Unsubscribe(Token token);
    void Unsubscribe(const void* key);
    void Raise();
    int SubscriberCount() const;
    void Clear();

private:
    struct Entry {
        Token token;
        const void* key;
        Handler handler;
        bool removed;
    };
    std::vector<Entry> _entries;
    Token _nextToken = 1;
    int _raising = 0;
    void Compact();
};

}  // namespace engine
