#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

union SDL_Event;

namespace engine {

/// One finger on the screen. Pixels are the window's drawable pixels, x right, y up.
struct Finger {
    int index = 0;
    glm::vec2 screenPosition{0.0f};
    glm::vec2 startScreenPosition{0.0f};
    /// Movement in the last frame, in pixels.
    glm::vec2 screenDelta{0.0f};
    /// screenDelta divided by the screen's DPI scale: about one unit per point, whatever the device.
    glm::vec2 scaledDelta{0.0f};
    /// Movement since the finger went down, in pixels.
    glm::vec2 deltaSinceDown{0.0f};
    /// False in the one last update of a finger that lifted.
    bool isActive = true;
    /// Keys or a gamepad stick driving the first finger.
    bool isVirtual = false;
    /// Seconds (unscaled) since it went down.
    float age = 0.0f;
};

/// Handles pointer changes before any finger event of the frame: the UI's EventSystem
/// (hit tests, selection, the joystick). For a lift, OnPointerUp runs before the
/// finger's last update.
class IPointerHandler {
public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const Finger& finger) = 0;
    virtual void OnPointerMove(const Finger& finger) = 0;
    virtual void OnPointerUp(const Finger& finger) = 0;
};

/// The touch library: fingers from touches, the mouse, keys and a gamepad, or a test.
/// Changes gathered between frames are raised in Dispatch, at frame step 1.
class TouchInput {
public:
    using FingerHandler = std::function<void(const Finger&)>;

    TouchInput(int screenWidth, int screenHeight);
    ~TouchInput();
    static TouchInput* TryInstance() { return _instance; }

    /// Frame step 1: pointer handler first, then finger-down, -update (every active
    /// finger, every frame) and -up.
    void Dispatch();

    // Subscriptions by key (usually `this`), removed by key in OnDisable.
    void OnFingerDown(const void* key, FingerHandler handler);
    void OnFingerUpdate(const void* key, FingerHandler handler);
    void OnFingerUp(const void* key, FingerHandler handler);
    void Unsubscribe(const void* key);

    void SetPointerHandler(IPointerHandler* handler) { _pointerHandler = handler; }

    // ---- sources ----
    /// From the window's event pump: touches, mouse, keyboard, gamepad.
    void HandleSdlEvent(const SDL_Event& event);
    /// Test and replay API: takes effect at the next Dispatch.
    void InjectDown(int finger, glm::vec2 screenPixels);
    void InjectMove(int finger, glm::vec2 screenPixels);
    void InjectUp(int finger);

    /// Whether the primary pointer (mouse button, first touch or the virtual finger) is held.
    bool IsPrimaryPointerHeld() const;
    const std::vector<Finger>& activeFingers() const { return _fingers; }

    void SetScreenSize(int width, int height);
    /// Pixels per point of the display (1 on a plain desktop, 2 or 3 on a phone).
    void SetDpiScale(float scale) { _dpiScale = scale > 0.0f ? scale : 1.0f; }
    int screenWidth() const { return _screenWidth; }
    int screenHeight() const { return _screenHeight; }
    /// Where the virtual finger of keys and gamepad presses: the joystick's resting point.
    void SetVirtualFingerOrigin(glm::vec2 screenPixels) { _virtualOrigin = screenPixels; }

private:
    static inline TouchInput* _instance = nullptr;
    int _screenWidth;
    int _screenHeight;
    float _dpiScale = 1.0f;
    glm::vec2 _virtualOrigin{0.0f};
    IPointerHandler* _pointerHandler = nullptr;
    std::vector<Finger> _fingers;
    // The implementation adds its queues and subscriber lists here.
};

}  // namespace engine
