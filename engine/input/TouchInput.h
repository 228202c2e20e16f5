#pragma once
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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

    /// Finger indices above this are refused: no device has that many fingers on it, and the
    /// finger table is sized by the highest index in use.
    static constexpr int kMaxFingerIndex = 255;

    TouchInput(int screenWidth, int screenHeight);
    ~TouchInput();
    static TouchInput* TryInstance() { return _instance; }

    /// Frame step 1: pointer handler first, then finger-down, -update (every active
    /// finger, every frame) and -up.
    void Dispatch();

    // Subscriptions by key (usually `this`), removed by key in OnDisable. Handlers run in
    // Dispatch; they may subscribe, unsubscribe (a removed handler is skipped from then on,
    // a new one first runs at the next raise) and inject (applied next frame).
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

    /// Kept in step with Screen, which every pixel conversion reads.
    void SetScreenSize(int width, int height);
    /// Pixels per point of the display (1 on a plain desktop, 2 or 3 on a phone).
    void SetDpiScale(float scale);
    int screenWidth() const;
    int screenHeight() const;
    /// Where the virtual finger of keys and gamepad presses: the joystick's resting point.
    /// Until set, a point low in the middle of the screen.
    void SetVirtualFingerOrigin(glm::vec2 screenPixels) {
        _virtualOrigin = screenPixels;
        _virtualOriginSet = true;
    }
    /// How far (pixels) a full key press or stick deflection moves the virtual finger.
    void SetVirtualFingerRange(float pixels) { _virtualRange = pixels > 0.0f ? pixels : 0.0f; }
    /// Which direction inputs push the virtual finger: keys and the stick, and the d-pad.
    /// An input switched off still keeps its state, so a key held through a menu walks
    /// again when the menu closes. Both on by default.
    void SetVirtualFingerSources(bool keysAndStick, bool dpad) {
        _keysAndStickWalk = keysAndStick;
        _dpadWalks = dpad;
    }
    bool keysAndStickWalk() const { return _keysAndStickWalk; }
    bool dpadWalks() const { return _dpadWalks; }

    /// One rumble asked of the gamepads: motor strengths 0..1 and a length.
    struct RumbleRequest {
        float lowFrequency = 0.0f;
        float highFrequency = 0.0f;
        uint32_t milliseconds = 0;
    };
    /// Rumbles every open gamepad (a pad without motors ignores it); recorded either way.
    void Rumble(float lowFrequency, float highFrequency, uint32_t milliseconds);
    /// Every rumble asked since this world began, oldest first.
    const std::vector<RumbleRequest>& rumbles() const { return _rumbles; }

    /// The four letter keys that walk beside the arrows, by SDL key name (W, S, A, D until
    /// the player rebinds them). A name SDL does not know keeps the old keys, with a warning.
    void SetWalkKeys(std::string_view up, std::string_view down, std::string_view left, std::string_view right);

    /// Stick deflections (0..1) below this count as centred.
    void SetStickDeadZone(float deadZone) { _stickDeadZone = deadZone < 0.0f ? 0.0f : deadZone > 0.95f ? 0.95f : deadZone; }
    /// The left stick of the pad pushed furthest, -1..1 with y up, before the dead zone:
    /// what a recording keeps so its replay walks the same.
    glm::vec2 leftStick() const;

private:
    enum class ChangeKind { Down, Move, Up };
    struct Change {
        ChangeKind kind;
        int finger;
        glm::vec2 position;
        bool isVirtual = false;
        bool isPrimary = false;
    };
    struct Subscriber {
        const void* key;
        std::shared_ptr<FingerHandler> handler;  // shared: a raise keeps it alive if it unsubscribes
        bool removed;
    };
    /// Controllers and touch ids: SDL types, kept out of this header.
    struct SdlState;

    static constexpr int kFingerSlots = kMaxFingerIndex + 1;
    static bool ValidIndex(int index) { return index >= 0 && index <= kMaxFingerIndex; }

    void Queue(Change change) { _queue.push_back(change); }
    /// The lowest free index, or -1 when all are held.
    int ClaimIndex();
    /// False (with one warning per run) for an index the finger table cannot hold.
    bool AcceptIndex(int finger);
    void ReleaseIndex(int index);
    void UpdateVirtualFinger();
    glm::vec2 VirtualDirection() const;
    /// The held direction bits that walk now.
    uint32_t WalkingBits() const;
    bool StickWalks() const;
    Finger* FindActive(int index);
    void Subscribe(std::vector<Subscriber>& list, const void* key, FingerHandler handler);
    void Raise(std::vector<Subscriber>& list, const Finger& finger);
    void Compact();

    static inline TouchInput* _instance = nullptr;
    glm::vec2 _virtualOrigin{0.0f};
    bool _virtualOriginSet = false;
    float _virtualRange = 120.0f;
    float _stickDeadZone = 0.2f;
    IPointerHandler* _pointerHandler = nullptr;
    std::vector<Finger> _fingers;

    std::vector<Change> _queue;
    /// Changes for a finger index that lifted earlier in the same frame wait one frame, so
    /// handlers see its finger-up before the next finger-down of that index.
    std::vector<Change> _carried;
    std::vector<Subscriber> _downHandlers;
    std::vector<Subscriber> _updateHandlers;
    std::vector<Subscriber> _upHandlers;
    int _raising = 0;

    /// Indices owned by a source (or an injection) from its down until its up is queued.
    std::bitset<kFingerSlots> _claimed;
    bool _warnedBadIndex = false;
    /// Active indices that came from the mouse, the keys or the stick.
    std::vector<int> _primaryIndices;
    int _mouseFinger = -1;
    int _virtualFinger = -1;
    glm::vec2 _virtualPosition{0.0f};
    /// One bit per direction key (WASD, arrows, d-pad), so releasing W while Up is held keeps going.
    uint32_t _keysHeld = 0;
    int _walkKeys[4] = {26, 22, 4, 7};  // SDL scancodes of W, S, A, D
    std::string _badWalkKey;
    bool _keysAndStickWalk = true;
    bool _dpadWalks = true;
    std::vector<RumbleRequest> _rumbles;
    std::unique_ptr<SdlState> _sdl;
};

}  // namespace engine
