#include "engine/input/KeyInput.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/input/TouchInput.h"

namespace engine {

namespace {

/// Past this the left stick counts as a menu step; it must come back under the lower
/// mark before the same direction steps again, so a stick resting near the mark does not chatter.
constexpr float kStickStepOn = 0.5f;
constexpr float kStickStepOff = 0.3f;

SDL_Keycode KeyFromName(std::string_view name) {
    if (name.empty()) return SDLK_UNKNOWN;
    return SDL_GetKeyFromName(std::string(name).c_str());
}

SDL_GameControllerButton ButtonFromName(std::string_view name) {
    if (name.empty()) return SDL_CONTROLLER_BUTTON_INVALID;
    return SDL_GameControllerGetButtonFromString(std::string(name).c_str());
}

}  // namespace

KeyInput::KeyInput() { _instance = this; }

KeyInput::~KeyInput() {
    if (_instance == this) _instance = nullptr;
}

bool KeyInput::IsKeyName(std::string_view keyName) { return KeyFromName(keyName) != SDLK_UNKNOWN; }
bool KeyInput::IsButtonName(std::string_view buttonName) { return ButtonFromName(buttonName) != SDL_CONTROLLER_BUTTON_INVALID; }

bool KeyInput::SameKey(std::string_view a, std::string_view b) {
    const SDL_Keycode key = KeyFromName(a);
    return key != SDLK_UNKNOWN && key == KeyFromName(b);
}

void KeyInput::OnKey(const void* key, KeyHandler handler) { _subscribers.push_back({key, std::move(handler), nullptr}); }
void KeyInput::OnFocusLost(const void* key, FocusHandler handler) { _subscribers.push_back({key, nullptr, std::move(handler)}); }

void KeyInput::Unsubscribe(const void* key) {
    for (auto& s : _subscribers)
        if (s.key == key) s.removed = true;
    if (_raising == 0) std::erase_if(_subscribers, [](const Subscriber& s) { return s.removed; });
}

void KeyInput::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyEvent e;
            e.device = KeyEvent::Device::Keyboard;
            e.name = SDL_GetKeyName(event.key.keysym.sym);
            e.down = event.type == SDL_KEYDOWN;
            e.repeat = event.key.repeat != 0;
            e.shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
            if (!e.name.empty()) Queue(std::move(e));
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(event.cbutton.button));
            if (!name) return;
            KeyEvent e;
            e.device = KeyEvent::Device::Gamepad;
            e.name = name;
            e.down = event.type == SDL_CONTROLLERBUTTONDOWN;
            Queue(std::move(e));
            return;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                StickStep(event.caxis.axis, std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f));
            return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: _hadFocus = true; break;
                // A window that never had focus (a bare X server, a test's window) loses none.
                // In the browser a page blurs and hides for reasons of its own (a headless
                // page starts hidden); there the page's frame loop already stops in a hidden
                // tab, so the game is held without a pause panel the player never asked for.
                case SDL_WINDOWEVENT_FOCUS_LOST:
#ifndef __EMSCRIPTEN__
                    if (_hadFocus) InjectFocusLost();
#endif
                    _hadFocus = false;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
#ifndef __EMSCRIPTEN__
                    if (!_minimized) InjectFocusLost();
#endif
                    _minimized = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED: _minimized = false; break;
                default: break;
            }
            return;
        default: return;
    }
}

void KeyInput::StickStep(int axis, float value) {
    // SDL's y grows downward: a stick pushed up reads negative.
    const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
    const int positive = horizontal ? 3 : 1;  // right, down
    const int negative = horizontal ? 2 : 0;  // left, up
    static constexpr const char* kNames[4] = {"stickup", "stickdown", "stickleft", "stickright"};
    for (int dir : {positive, negative}) {
        const float along = dir == positive ? value : -value;
        if (!_stickPushed[dir] && along >= kStickStepOn) {
            _stickPushed[dir] = true;
            Queue({KeyEvent::Device::Gamepad, kNames[dir], true});
        } else if (_stickPushed[dir] && along <= kStickStepOff) {
            _stickPushed[dir] = false;
            Queue({KeyEvent::Device::Gamepad, kNames[dir], false});
        }
    }
}

bool KeyInput::InjectKey(std::string_view keyName, bool down) {
    const SDL_Keycode key = KeyFromName(keyName);
    if (key == SDLK_UNKNOWN) return false;
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    // The scancode is what walks (keys keep their places on any layout); names of the
    // keys that walk are scancode names too.
    event.key.keysym.scancode = SDL_GetScancodeFromName(std::string(keyName).c_str());
    if (TouchInput* touch = TouchInput::TryInstance()) touch->HandleSdlEvent(event);
    HandleSdlEvent(event);
    _queue.back().key.injected = true;
    return true;
}

bool KeyInput::InjectButton(std::string_view buttonName, bool down) {
    const SDL_GameControllerButton button = ButtonFromName(buttonName);
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return false;
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.button = static_cast<uint8_t>(button);
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    if (TouchInput* touch = TouchInput::TryInstance()) touch->HandleSdlEvent(event);
    HandleSdlEvent(event);
    _queue.back().key.injected = true;
    return true;
}

void KeyInput::InjectStick(glm::vec2 deflection) {
    const size_t queued = _queue.size();
    // Live pads have ids from 0; a replay's stick must not mix with one that is plugged in.
    constexpr SDL_JoystickID kReplayPad = -2;
    auto axis = [&](SDL_GameControllerAxis which, float value) {
        SDL_Event event{};
        event.type = SDL_CONTROLLERAXISMOTION;
        event.caxis.which = kReplayPad;
        event.caxis.axis = static_cast<uint8_t>(which);
        event.caxis.value = static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
        if (TouchInput* touch = TouchInput::TryInstance()) touch->HandleSdlEvent(event);
        HandleSdlEvent(event);
    };
    axis(SDL_CONTROLLER_AXIS_LEFTX, deflection.x);
    axis(SDL_CONTROLLER_AXIS_LEFTY, -deflection.y);  // SDL's y grows downward
    for (size_t i = queued; i < _queue.size(); ++i) _queue[i].key.injected = true;
}

void KeyInput::InjectFocusLost() { _queue.push_back({true, {}}); }

void KeyInput::Dispatch() {
    // Taken first: what a handler injects belongs to the next frame.
    std::vector<Queued> events;
    events.swap(_queue);
    ++_raising;
    for (const Queued& q : events) {
        const size_t count = _subscribers.size();
        for (size_t i = 0; i < count && i < _subscribers.size(); ++i) {
            if (_subscribers[i].removed) continue;
            if (q.focusLost && _subscribers[i].onFocus) {
                FocusHandler handler = _subscribers[i].onFocus;  // the list may grow under us
                handler();
            } else if (!q.focusLost && _subscribers[i].onKey) {
                KeyHandler handler = _subscribers[i].onKey;
                handler(q.key);
            }
        }
    }
    --_raising;
    if (_raising == 0) std::erase_if(_subscribers, [](const Subscriber& s) { return s.removed; });
}

}  // namespace engine
