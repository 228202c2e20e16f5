#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

union SDL_Event;

namespace engine {

/// One press or release of a key or a gamepad button.
struct KeyEvent {
    enum class Device { Keyboard, Gamepad };
    Device device = Device::Keyboard;
    /// Keyboard: SDL's key name ("Escape", "Return", "Space", "Up", "P"). Gamepad: SDL's
    /// button name ("a", "b", "start", "dpup", ...), or "stickup", "stickdown", "stickleft",
    /// "stickright" when the left stick is pushed past half way (a menu step, never recorded).
    std::string name;
    bool down = true;
    /// A key held down long enough for the system to repeat it.
    bool repeat = false;
    bool shift = false;
    /// Injected by a test or a replay rather than read from a device.
    bool injected = false;
};

/// Keys and gamepad buttons as presses for menus and game actions (pause, the selection),
/// and the window's focus. Walking stays the touch library's (its virtual finger); every
/// key and button reaches both, injected ones too, so a replayed "W" walks.
/// Events gathered between frames are raised in Dispatch, at frame step 1 after the fingers.
class KeyInput {
public:
    using KeyHandler = std::function<void(const KeyEvent&)>;
    using FocusHandler = std::function<void()>;

    KeyInput();
    ~KeyInput();
    KeyInput(const KeyInput&) = delete;
    KeyInput& operator=(const KeyInput&) = delete;
    static KeyInput* TryInstance() { return _instance; }

    /// At the frame's input step, in the order they arrived. May subscribe, unsubscribe and inject.
    void OnKey(const void* key, KeyHandler handler);
    /// At the frame's input step, once per focus loss or minimise of the window.
    void OnFocusLost(const void* key, FocusHandler handler);
    void Unsubscribe(const void* key);

    /// From the window's event pump.
    void HandleSdlEvent(const SDL_Event& event);
    /// Test and replay API, raised at the next Dispatch. False for a name SDL does not know.
    bool InjectKey(std::string_view keyName, bool down);
    bool InjectButton(std::string_view buttonName, bool down);
    /// The left stick of a pad of the replay's own, -1..1 with y up; it walks and steps menus
    /// as a live pad's does.
    void InjectStick(glm::vec2 deflection);
    void InjectFocusLost();

    void Dispatch();

    static bool IsKeyName(std::string_view keyName);
    static bool IsButtonName(std::string_view buttonName);
    /// Whether two key names mean the same key ("p" and "P", "Enter" and "Return").
    static bool SameKey(std::string_view a, std::string_view b);

private:
    struct Subscriber {
        const void* key;
        KeyHandler onKey;
        FocusHandler onFocus;
        bool removed = false;
    };
    struct Queued {
        bool focusLost = false;
        KeyEvent key;
    };
    void Queue(KeyEvent event) { _queue.push_back({false, std::move(event)}); }
    void StickStep(int axis, float value);

    static inline KeyInput* _instance = nullptr;
    std::vector<Subscriber> _subscribers;
    std::vector<Queued> _queue;
    int _raising = 0;
    bool _hadFocus = false;
    bool _minimized = false;
    /// Per stick direction (up, down, left, right): past half way now.
    bool _stickPushed[4] = {false, false, false, false};
};

}  // namespace engine
