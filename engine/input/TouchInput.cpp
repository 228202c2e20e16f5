/*
 * Turns touches, the mouse, keys, gamepads and injected input into one list of fingers and reports
 * it to handlers once a frame. Between frames, touch, mouse and injected input is queued as
 * changes, while keys, d-pad and sticks just update held state. Dispatch first converts that held
 * state into the moves of one virtual finger, then applies the queue to the finger list, calling
 * the pointer handler as it goes, and last raises down, update and up from copies. The sources
 * share one pool of finger indices, claimed at a down and given back as the up is queued.
 */
#include "engine/input/TouchInput.h"

#include <algorithm>
#include <string>

#include <SDL.h>

#include "engine/input/KeyPresses.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Direction keys, one bit each. Scancodes, so the keys keep their places on any layout.
enum KeyBit : uint32_t {
    kKeyW = 1u << 0, kKeyUp = 1u << 1, kPadUp = 1u << 2,
    kKeyS = 1u << 3, kKeyDown = 1u << 4, kPadDown = 1u << 5,
    kKeyA = 1u << 6, kKeyLeft = 1u << 7, kPadLeft = 1u << 8,
    kKeyD = 1u << 9, kKeyRight = 1u << 10, kPadRight = 1u << 11,
};
// A direction is held while one or more of its three bits are set, so the sources can be pressed
// and released independently.
constexpr uint32_t kUpBits = kKeyW | kKeyUp | kPadUp;
constexpr uint32_t kDownBits = kKeyS | kKeyDown | kPadDown;
constexpr uint32_t kLeftBits = kKeyA | kKeyLeft | kPadLeft;
constexpr uint32_t kRightBits = kKeyD | kKeyRight | kPadRight;
// Splits the gamepad's share of the held bits from the keyboard's, so that one can be cleared or
// masked without the other.
constexpr uint32_t kPadBits = kPadUp | kPadDown | kPadLeft | kPadRight;

/// The arrows always walk; the four letter keys (WASD unless rebound) are `walkKeys`.
uint32_t KeyBitOf(SDL_Scancode code, const int (&walkKeys)[4]) {
    // The arrows are tested first, so a walk key bound to an arrow still yields the arrow's bit.
    // Among the walk keys the first match wins, in the order up, down, left, right.
    switch (code) {
        case SDL_SCANCODE_UP: return kKeyUp;
        case SDL_SCANCODE_DOWN: return kKeyDown;
        case SDL_SCANCODE_LEFT: return kKeyLeft;
        case SDL_SCANCODE_RIGHT: return kKeyRight;
        default: break;
    }
    if (code == walkKeys[0]) return kKeyW;
    if (code == walkKeys[1]) return kKeyS;
    if (code == walkKeys[2]) return kKeyA;
    if (code == walkKeys[3]) return kKeyD;
    return 0;
}

uint32_t PadBitOf(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return kPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return kPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return kPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return kPadRight;
        default: return 0;
    }
}

// The negative end of the raw range is one step longer: -32768 / 32767 is just below -1, which the
// clamp brings back to -1.
float AxisValue(int16_t raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

// Mouse coordinates are window points from the top; ours are drawable pixels from the bottom.
glm::vec2 MouseToPixels(uint32_t windowId, int x, int y) {
    // The scale stays 1 when the window is gone or reports no size, which also avoids a division
    // by zero. With an 800x600 window on a 1600x1200 drawable both scales are 2, so a click at
    // (100, 50) becomes (200, 1100).
    float scaleX = 1.0f, scaleY = 1.0f;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) {
            scaleX = static_cast<float>(Screen::width()) / static_cast<float>(w);
            scaleY = static_cast<float>(Screen::height()) / static_cast<float>(h);
        }
    }
    return {static_cast<float>(x) * scaleX, static_cast<float>(Screen::height()) - static_cast<float>(y) * scaleY};
}

// SDL gives touch positions as fractions of the window with y down: (0.25, 0.25) on 1000x2000
// pixels becomes (250, 1500).
glm::vec2 TouchToPixels(float x, float y) {
    return {x * static_cast<float>(Screen::width()), (1.0f - y) * static_cast<float>(Screen::height())};
}

}  // namespace

// Ties SDL's ids to our own: a touch is known by its device and finger id together and mapped to a
// finger index, a pad by its joystick instance id.
struct TouchInput::SdlState {
    struct Touch {
        SDL_TouchID device;
        SDL_FingerID finger;
        int index;
    };
    // The controller is null for a pad known from its axis events alone, so closing and rumbling
    // test it first.
    struct Pad {
        SDL_GameController* controller;
        SDL_JoystickID id;
        glm::vec2 stick{0.0f};  // left stick, -1..1, y up
    };
    std::vector<Touch> touches;
    std::vector<Pad> pads;

    // The pointer is good until a pad is added or removed, as either may move the vector's
    // elements.
    Pad* FindPad(SDL_JoystickID id) {
        for (auto& pad : pads)
            if (pad.id == id) return &pad;
        return nullptr;
    }
};

TouchInput::TouchInput(int screenWidth, int screenHeight) : _sdl(std::make_unique<SdlState>()) {
    _instance = this;
    SetScreenSize(screenWidth, screenHeight);
}

TouchInput::~TouchInput() {
    // The window quits SDL's gamepad support after we are gone (the world destroys us first).
    for (auto& pad : _sdl->pads)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
    // A TouchInput built later has replaced the pointer by then, and its registration must survive
    // this one's end.
    if (_instance == this) _instance = nullptr;
}

// Screen::Set takes size and scale together, so each setter passes the current value of the part
// it leaves alone.
void TouchInput::SetScreenSize(int width, int height) { Screen::Set(width, height, Screen::dpiScale()); }
void TouchInput::SetDpiScale(float scale) { Screen::Set(Screen::width(), Screen::height(), scale); }
int TouchInput::screenWidth() const { return Screen::width(); }
int TouchInput::screenHeight() const { return Screen::height(); }

// ---- subscriptions ----

void TouchInput::Subscribe(std::vector<Subscriber>& list, const void* key, FingerHandler handler) {
    list.push_back({key, std::make_shared<FingerHandler>(std::move(handler)), false});
}

void TouchInput::OnFingerDown(const void* key, FingerHandler handler) { Subscribe(_downHandlers, key, std::move(handler)); }
void TouchInput::OnFingerUpdate(const void* key, FingerHandler handler) { Subscribe(_updateHandlers, key, std::move(handler)); }
void TouchInput::OnFingerUp(const void* key, FingerHandler handler) { Subscribe(_upHandlers, key, std::move(handler)); }

void TouchInput::Unsubscribe(const void* key) {
    // Marks instead of erasing, because a Raise further up the call stack may be walking one of
    // these lists.
    for (auto* list : {&_downHandlers, &_updateHandlers, &_upHandlers})
        for (auto& s : *list)
            if (s.key == key) s.removed = true;
    Compact();
}

void TouchInput::Compact() {
    // A handler can cause a raise inside a raise, so this is a depth count: erasing before the
    // outermost one ends would shift entries under a running loop and make it skip some.
    if (_raising > 0) return;
    for (auto* list : {&_downHandlers, &_updateHandlers, &_upHandlers})
        std::erase_if(*list, [](const Subscriber& s) { return s.removed; });
}

void TouchInput::Raise(std::vector<Subscriber>& list, const Finger& finger) {
    ++_raising;
    // Index loop over the count at the start: handlers added now first run at the next raise.
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        // An earlier handler of this same raise may have unsubscribed this one.
        if (list[i].removed) continue;
        std::shared_ptr<FingerHandler> handler = list[i].handler;  // the list may grow under us
        (*handler)(finger);
    }
    // Must drop before Compact, which does nothing while the count is above zero.
    --_raising;
    Compact();
}

// ---- sources ----

int TouchInput::ClaimIndex() {
    // Takes the lowest gap: with 0 and 2 held, the next finger gets 1.
    for (int index = 0; index <= kMaxFingerIndex; ++index)
        if (!_claimed.test(index)) {
            _claimed.set(index);
            return index;
        }
    return -1;  // every index is held: the new touch is ignored until one lifts
}

void TouchInput::ReleaseIndex(int index) {
    if (ValidIndex(index)) _claimed.reset(index);
}

bool TouchInput::AcceptIndex(int finger) {
    // Must pass before the index reaches the bitsets, which hold 256 slots and throw on a position
    // beyond them.
    if (ValidIndex(finger)) return true;
    if (!_warnedBadIndex)
        Log::Warning("input: finger index " + std::to_string(finger) + " is outside 0-" + std::to_string(kMaxFingerIndex) +
                     "; such fingers are ignored");
    _warnedBadIndex = true;
    return false;
}

void TouchInput::InjectDown(int finger, glm::vec2 screenPixels) {
    if (!AcceptIndex(finger)) return;
    // Keeps device input off this index: after an injected 0 goes down, the next real touch takes
    // another one.
    _claimed.set(finger);
    Queue({ChangeKind::Down, finger, screenPixels});
}

void TouchInput::InjectMove(int finger, glm::vec2 screenPixels) {
    // Claims nothing; a move for a finger that is not down is dropped in Dispatch.
    if (AcceptIndex(finger)) Queue({ChangeKind::Move, finger, screenPixels});
}

void TouchInput::InjectUp(int finger) {
    if (!AcceptIndex(finger)) return;
    // The index is free again before Dispatch has applied the Up, so a new touch may take it
    // within the same frame. Dispatch then holds that touch back for one frame.
    ReleaseIndex(finger);
    Queue({ChangeKind::Up, finger, {}});
}

// Fingers and the mouse queue changes here, while direction keys, d-pad and sticks just update
// state that the next Dispatch reads. Key presses are the exception: KeyPresses handlers run
// inside this call.
void TouchInput::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& t = event.tfinger;
            if (t.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse arrives as mouse events
            auto& touches = _sdl->touches;
            auto it = std::find_if(touches.begin(), touches.end(),
                                   [&](const SdlState::Touch& x) { return x.device == t.touchId && x.finger == t.fingerId; });
            const glm::vec2 at = TouchToPixels(t.x, t.y);
            if (event.type == SDL_FINGERDOWN) {
                // A second down for a touch already tracked is ignored, so it cannot claim a
                // second index.
                if (it != touches.end()) return;
                const int index = ClaimIndex();
                // Nothing is stored for a refused touch, so its later motion and lift find no
                // entry and are ignored too.
                if (index < 0) return;
                touches.push_back({t.touchId, t.fingerId, index});
                Queue({ChangeKind::Down, index, at});
            } else if (it != touches.end()) {
                if (event.type == SDL_FINGERMOTION) {
                    Queue({ChangeKind::Move, it->index, at});
                } else {
                    Queue({ChangeKind::Move, it->index, at});  // the lift point may differ from the last move
                    Queue({ChangeKind::Up, it->index, {}});
                    ReleaseIndex(it->index);
                    // Comes last, since the lines above still read the index through this
                    // iterator.
                    touches.erase(it);
                }
            }
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;  // touches come as touch events
            const glm::vec2 at = MouseToPixels(b.windowID, b.x, b.y);
            // A press while the button already counts as held is ignored. If no index is free,
            // _mouseFinger stays -1 and the matching release does nothing.
            if (event.type == SDL_MOUSEBUTTONDOWN && _mouseFinger < 0) {
                _mouseFinger = ClaimIndex();
                if (_mouseFinger < 0) return;
                // Flagged primary, so the mouse counts as the primary pointer even when touches
                // hold index 0 and it gets a higher one.
                Queue({ChangeKind::Down, _mouseFinger, at, false, true});
            } else if (event.type == SDL_MOUSEBUTTONUP && _mouseFinger >= 0) {
                // Brings the finger to the release point first, because an Up carries no position.
                Queue({ChangeKind::Move, _mouseFinger, at});
                Queue({ChangeKind::Up, _mouseFinger, {}});
                ReleaseIndex(_mouseFinger);
                _mouseFinger = -1;
            }
            return;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && _mouseFinger >= 0)
                Queue({ChangeKind::Move, _mouseFinger, MouseToPixels(event.motion.windowID, event.motion.x, event.motion.y)});
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.type == SDL_KEYDOWN && !event.key.repeat) KeyPresses::Raise(SDL_GetKeyName(event.key.keysym.sym));
            // Runs for repeats as well, which is harmless: setting a bit twice changes nothing.
            // Keys that do not walk give 0 and are skipped.
            if (const uint32_t bit = KeyBitOf(event.key.keysym.scancode, _walkKeys)) {
                if (event.type == SDL_KEYDOWN) _keysHeld |= bit;
                else _keysHeld &= ~bit;
            }
            return;
        case SDL_WINDOWEVENT:
            // Key-ups sent while another window has focus never reach us.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) _keysHeld &= kPadBits;
            return;
        case SDL_CONTROLLERDEVICEADDED: {
            SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
            if (!controller) {
                Log::Warning(std::string("input: cannot open gamepad: ") + SDL_GetError());
                return;
            }
            // An added event's `which` is a device index, while removal and axis events carry the
            // instance id, so the instance id is what gets stored.
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (_sdl->FindPad(id)) {
                // SDL counts opens of the same controller, so this close undoes the second open
                // and leaves the tracked one usable.
                SDL_GameControllerClose(controller);  // announced twice (at init and by the pump)
                return;
            }
            _sdl->pads.push_back({controller, id});
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto& pads = _sdl->pads;
            auto it = std::find_if(pads.begin(), pads.end(), [&](const SdlState::Pad& p) { return p.id == event.cdevice.which; });
            if (it == pads.end()) return;
            if (it->controller) SDL_GameControllerClose(it->controller);
            // The stored stick goes with the pad, so a pad unplugged while tilted stops walking.
            pads.erase(it);
            // The d-pad bits are shared between pads and do not say whose they are, so they are
            // cleared once no pad is left.
            if (pads.empty()) _keysHeld &= ~kPadBits;
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            SdlState::Pad* pad = _sdl->FindPad(event.caxis.which);
            if (!pad) {
                // Tests and pads announced before we listened: track the stick anyway.
                _sdl->pads.push_back({nullptr, event.caxis.which});
                pad = &_sdl->pads.back();
            }
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad->stick.x = AxisValue(event.caxis.value);
            // SDL's stick y grows downwards; the sign is turned so that up is positive, as in
            // pixels.
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad->stick.y = -AxisValue(event.caxis.value);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const uint32_t bit = PadBitOf(event.cbutton.button)) {
                if (event.type == SDL_CONTROLLERBUTTONDOWN) _keysHeld |= bit;
                else _keysHeld &= ~bit;
            }
            return;
        default: return;
    }
}

// Filters without touching _keysHeld, which is how a key held through a menu is still known
// afterwards. With W and d-pad up held (binary 101) and keys switched off, the result is 100.
uint32_t TouchInput::WalkingBits() const {
    uint32_t mask = 0;
    if (_keysAndStickWalk) mask |= ~kPadBits;
    if (_dpadWalks) mask |= kPadBits;
    return _keysHeld & mask;
}

bool TouchInput::StickWalks() const {
    if (!_keysAndStickWalk) return false;
    for (const auto& pad : _sdl->pads)
        if (glm::length(pad.stick) > _stickDeadZone) return true;
    return false;
}

// Raw deflection, with neither the dead zone nor the walking switches applied; zero when no pad is
// known.
glm::vec2 TouchInput::leftStick() const {
    glm::vec2 furthest{0.0f};
    for (const auto& pad : _sdl->pads)
        if (glm::length(pad.stick) > glm::length(furthest)) furthest = pad.stick;
    return furthest;
}

void TouchInput::Rumble(float lowFrequency, float highFrequency, uint32_t milliseconds) {
    const float low = std::clamp(lowFrequency, 0.0f, 1.0f);
    const float high = std::clamp(highFrequency, 0.0f, 1.0f);
    // Recorded after clamping and before any pad is tried, so the request is kept even with no
    // gamepad connected.
    _rumbles.push_back({low, high, milliseconds});
    for (const auto& pad : _sdl->pads)
        if (pad.controller)
            SDL_GameControllerRumble(pad.controller, static_cast<uint16_t>(low * 65535.0f), static_cast<uint16_t>(high * 65535.0f),
                                     milliseconds);
}

// Adds keys and stick, then limits the length to 1. Opposite keys cancel to zero yet still count
// as held, so the virtual finger then rests at its origin instead of lifting.
glm::vec2 TouchInput::VirtualDirection() const {
    const uint32_t held = WalkingBits();
    glm::vec2 keys{0.0f};
    if (held & kRightBits) keys.x += 1.0f;
    if (held & kLeftBits) keys.x -= 1.0f;
    if (held & kUpBits) keys.y += 1.0f;
    if (held & kDownBits) keys.y -= 1.0f;
    // The pad pushed furthest wins; inside the dead zone a stick counts as centred, and
    // past it the deflection is rescaled so the finger starts from the origin, not with a jump.
    glm::vec2 stick{0.0f};
    for (const auto& pad : _sdl->pads) {
        if (!_keysAndStickWalk) break;
        const float length = glm::length(pad.stick);
        if (length <= _stickDeadZone || length <= glm::length(stick)) continue;
        // With a dead zone of 0.2, a deflection of 0.6 gives 0.4 / 0.8 = 0.5. SetStickDeadZone
        // caps the zone at 0.95, which keeps the divisor above zero.
        const float scaled = std::min(1.0f, (length - _stickDeadZone) / (1.0f - _stickDeadZone));
        stick = pad.stick / length * scaled;
    }
    glm::vec2 direction = keys + stick;
    const float length = glm::length(direction);
    // Up and right together make (1, 1), length about 1.41, and are cut to about (0.71, 0.71), so
    // diagonals reach no further than straight lines. Shorter directions keep their length for a
    // gentle stick.
    return length > 1.0f ? direction / length : direction;
}

// Compares what is held now with whether the virtual finger is down, and queues the changes that
// close the gap.
void TouchInput::UpdateVirtualFinger() {
    const bool held = WalkingBits() != 0 || StickWalks();
    // Until an origin is set this follows the screen size: on 1000x2000 pixels it is (500, 500).
    const glm::vec2 origin = _virtualOriginSet ? _virtualOrigin
                                               : glm::vec2(Screen::width() * 0.5f, Screen::height() * 0.25f);
    if (!held) {
        if (_virtualFinger >= 0) {
            Queue({ChangeKind::Up, _virtualFinger, {}});
            ReleaseIndex(_virtualFinger);
            _virtualFinger = -1;
        }
        return;
    }
    // Worked out afresh each frame, so a held finger also follows a changed origin or range. With
    // the default range of 120, the right key alone puts it 120 pixels right of the origin.
    const glm::vec2 target = origin + VirtualDirection() * _virtualRange;
    if (_virtualFinger < 0) {
        _virtualFinger = ClaimIndex();
        // The finger stays at -1, so the claim is tried again at the next Dispatch while the input
        // is held.
        if (_virtualFinger < 0) return;
        // Goes down at the origin and moves to the target in the same frame, so the start position
        // is the origin and deltaSinceDown gives the walking direction.
        _virtualPosition = origin;
        Queue({ChangeKind::Down, _virtualFinger, origin, true, true});
    }
    // A steady direction queues nothing; the finger still gets its update each frame from
    // Dispatch.
    if (target != _virtualPosition) {
        _virtualPosition = target;
        Queue({ChangeKind::Move, _virtualFinger, target, true, true});
    }
}

void TouchInput::SetWalkKeys(std::string_view up, std::string_view down, std::string_view left, std::string_view right) {
    const std::string_view names[4] = {up, down, left, right};
    // Names are resolved into a local array first, so one unknown name leaves the whole old set in
    // place rather than half a new one.
    int codes[4];
    for (int i = 0; i < 4; ++i) {
        // Copied to a string because a string_view need not end in the zero that SDL's C function
        // looks for.
        codes[i] = SDL_GetScancodeFromName(std::string(names[i]).c_str());
        if (codes[i] == SDL_SCANCODE_UNKNOWN) {
            // Asked again every frame: said once per bad name.
            if (_badWalkKey != names[i])
                Log::Warning("input: \"" + std::string(names[i]) + "\" is no key name; the walking keys stay as they were");
            _badWalkKey = std::string(names[i]);
            return;
        }
    }
    bool same = true;
    for (int i = 0; i < 4; ++i) same = same && codes[i] == _walkKeys[i];
    // Returning here matters when the same names are set every frame: going on would clear the
    // held keyboard keys each time.
    if (same) return;
    for (int i = 0; i < 4; ++i) _walkKeys[i] = codes[i];
    // A key held under its old meaning would otherwise walk on until pressed again.
    _keysHeld &= kPadBits;
}

// ---- the frame ----

Finger* TouchInput::FindActive(int index) {
    // The returned pointer goes stale once a finger is added or erased, so it must be looked up
    // again after either.
    for (auto& f : _fingers)
        if (f.index == index) return &f;
    return nullptr;
}

bool TouchInput::IsPrimaryPointerHeld() const {
    for (const auto& f : _fingers)
        if (f.index == 0 || std::find(_primaryIndices.begin(), _primaryIndices.end(), f.index) != _primaryIndices.end())
            return true;
    return false;
}

void TouchInput::Dispatch() {
    // Runs before the queue is taken, so a key pressed since the last frame moves the finger in
    // this one.
    UpdateVirtualFinger();
    // Take the queue: anything a handler injects from here on belongs to the next frame.
    std::vector<Change> changes;
    // Carried changes are older than the queue and go first, which keeps each finger's changes in
    // order.
    changes.swap(_carried);
    changes.insert(changes.end(), _queue.begin(), _queue.end());
    _queue.clear();

    const float dt = Time::unscaledDeltaTime();
    const float dpi = Screen::dpiScale();
    // Runs before the changes are applied: a finger that goes down now starts at age 0, and
    // screenDelta begins at zero because moves add to it.
    for (auto& f : _fingers) {
        f.age += dt;
        f.screenDelta = glm::vec2(0.0f);
    }

    // Per-index flags keep the pass linear in the changes, however many a frame brings.
    std::vector<int> downs;      // indices, in the order they went down
    std::vector<Finger> lifted;  // in the order they lifted
    std::bitset<kFingerSlots> liftedThisFrame;
    std::bitset<kFingerSlots> waiting;  // indices whose changes wait for the next frame

    for (const Change& change : changes) {
        if (waiting.test(change.finger) ||
            (change.kind == ChangeKind::Down && liftedThisFrame.test(change.finger) && !FindActive(change.finger))) {
            // Once a Down waits, later changes for that index must wait with it. For Up, Down,
            // Move on finger 0, the Up applies now and the other two run next frame, in order.
            waiting.set(change.finger);
            _carried.push_back(change);
            continue;
        }
        // Looked up per change, since earlier ones may have moved the list's elements. A Move or
        // Up for an unknown finger matches no branch below and is dropped.
        Finger* finger = FindActive(change.finger);
        if (change.kind == ChangeKind::Down && !finger) {
            Finger f;
            f.index = change.finger;
            f.screenPosition = f.startScreenPosition = change.position;
            f.isVirtual = change.isVirtual;
            _fingers.push_back(f);
            downs.push_back(f.index);
            if (change.isPrimary) _primaryIndices.push_back(f.index);
            // Handed a copy, and anything the handler injects lands in _queue, not in the list
            // being walked.
            if (_pointerHandler) _pointerHandler->OnPointerDown(Finger(f));
        } else if (change.kind != ChangeKind::Up && finger) {
            // A down for a finger that is already down (a replay, say) is a move.
            finger->screenDelta += change.position - finger->screenPosition;
            // Set after the delta was taken from the old position: moves from x 10 to 14 and then
            // 20 add 4 and 6, for a frame delta of 10.
            finger->screenPosition = change.position;
            finger->deltaSinceDown = change.position - finger->startScreenPosition;
            finger->scaledDelta = finger->screenDelta / dpi;
            if (_pointerHandler) _pointerHandler->OnPointerMove(Finger(*finger));
        } else if (change.kind == ChangeKind::Up && finger) {
            finger->isActive = false;
            finger->scaledDelta = finger->screenDelta / dpi;
            // Copied before the erase, which leaves `finger` pointing at another element or past
            // the end.
            Finger up = *finger;
            _fingers.erase(_fingers.begin() + (finger - _fingers.data()));
            std::erase(_primaryIndices, up.index);
            lifted.push_back(up);
            liftedThisFrame.set(up.index);
            // By now the finger is out of activeFingers(), so the handler sees the list without
            // it.
            if (_pointerHandler) _pointerHandler->OnPointerUp(up);
        }
    }
    // Covers fingers that had no change this frame, whose scaledDelta would otherwise still hold
    // last frame's movement.
    for (auto& f : _fingers) f.scaledDelta = f.screenDelta / dpi;

    // Raise from copies: handlers may read activeFingers() but never see it change under them.
    std::vector<Finger> raisedDowns;
    // The copies show the finger after all of the frame's moves: down at x 10 and moved to 30 is
    // raised with screenPosition 30 and startScreenPosition 10.
    for (int index : downs) {
        if (const Finger* f = FindActive(index)) {
            raisedDowns.push_back(*f);
            continue;
        }
        // An index appears here at most once, because a new Down after its lift is carried over to
        // the next frame.
        for (const Finger& f : lifted)
            if (f.index == index) {
                raisedDowns.push_back(f);  // a tap within one frame still goes down first
                raisedDowns.back().isActive = true;
            }
    }
    // Taken before any handler runs and holding just the fingers still down; lifted ones get their
    // last update in the final loop.
    const std::vector<Finger> updates = _fingers;
    for (const Finger& f : raisedDowns) Raise(_downHandlers, f);
    for (const Finger& f : updates) Raise(_updateHandlers, f);
    // Each lifted finger gets its last update, with isActive false, directly followed by its up,
    // so a tap within one frame still yields down, update, up.
    for (const Finger& f : lifted) {
        Raise(_updateHandlers, f);
        Raise(_upHandlers, f);
    }
}

}  // namespace engine
