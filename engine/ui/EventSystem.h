#pragma once

namespace engine {

/// Answers whether a pointer is over UI and holds the selected object. One lives per world.
class EventSystem {
public:
    EventSystem();
    ~EventSystem();
    static EventSystem* TryInstance() { return _instance; }

private:
    static inline EventSystem* _instance = nullptr;
};

}  // namespace engine
