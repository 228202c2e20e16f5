#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/data/JsonReader.h"
#include "engine/input/KeyInput.h"
#include "engine/input/TouchInput.h"

namespace app {

using nlohmann::json;

bool InputReplay::Load(const std::string& path, std::string& error) {
    json doc;
    if (!engine::JsonReader::ReadFile(path, doc, error)) return false;
    if (!doc.is_array()) {
        error = path + ": expected a JSON list of finger events";
        return false;
    }
    _events.clear();
    for (size_t i = 0; i < doc.size(); ++i) {
        const json& e = doc[i];
        const std::string at = path + ": /" + std::to_string(i);
        auto number = [&](const char* key, bool required) -> const json* {
            if (!e.is_object() || !e.contains(key)) return required ? nullptr : &e;
            return e[key].is_number() ? &e[key] : nullptr;
        };
        if (!e.is_object() || !e.contains("phase") || !e["phase"].is_string()) {
            error = at + "/phase: expected \"down\", \"move\" or \"up\"";
            return false;
        }
        // A time past any session would sit in the list for ever and never fire.
        const json* t = number("at", true);
        if (!t || !(t->get<double>() >= 0 && t->get<double>() <= kMaxSeconds)) {
            error = at + "/at: expected seconds from 0 to " + std::to_string(static_cast<int>(kMaxSeconds));
            return false;
        }
        if (e.contains("stick")) {
            // Where the left stick stands from now on; only the stick moves, it never presses.
            if (e.contains("key") || e.contains("button") || e.contains("finger")) {
                error = at + ": a stick event names no key, button or finger";
                return false;
            }
            if (e["stick"] != "left") {
                error = at + "/stick: expected \"left\"";
                return false;
            }
            if (e["phase"] != "move") {
                error = at + "/phase: expected \"move\" for a stick";
                return false;
            }
            TimedFingerEvent ev;
            ev.source = TimedFingerEvent::Source::Stick;
            ev.at = t->get<double>();
            ev.phase = TimedFingerEvent::Phase::Move;
            ev.name = "left";
            for (auto [key, axis] : {std::pair{"x", 0}, std::pair{"y", 1}}) {
                const json* v = number(key, true);
                if (!v || !(std::abs(v->get<double>()) <= 1.0)) {
                    error = at + "/" + key + ": expected a stick deflection from -1 to 1";
                    return false;
                }
                ev.position[axis] = v->get<float>();
            }
            _events.push_back(ev);
            continue;
        }
        if (e.contains("key") || e.contains("button")) {
            // A key or a pad button: a name SDL knows, pressed or released.
            const bool isKey = e.contains("key");
            if (isKey && e.contains("button")) {
                error = at + ": an event is a key or a button, not both";
                return false;
            }
            const char* field = isKey ? "key" : "button";
            const json& n = e[field];
            const bool known = n.is_string() && (isKey ? engine::KeyInput::IsKeyName(n.get<std::string>())
                                                       : engine::KeyInput::IsButtonName(n.get<std::string>()));
            if (!known) {
                error = at + "/" + field + (isKey ? ": expected an SDL key name such as \"Escape\", \"Return\" or \"W\""
                                                  : ": expected an SDL gamepad button name such as \"a\", \"b\", \"start\" or \"dpup\"");
                return false;
            }
            TimedFingerEvent ev;
            ev.source = isKey ? TimedFingerEvent::Source::Key : TimedFingerEvent::Source::Button;
            ev.at = t->get<double>();
            ev.name = n.get<std::string>();
            const std::string phase = e["phase"].get<std::string>();
            if (phase == "down") ev.phase = TimedFingerEvent::Phase::Down;
            else if (phase == "up") ev.phase = TimedFingerEvent::Phase::Up;
            else {
                error = at + "/phase: expected \"down\" or \"up\" for a " + field + ", not \"" + phase + "\"";
                return false;
            }
            _events.push_back(ev);
            continue;
        }
        TimedFingerEvent ev;
        const std::string phase = e["phase"].get<std::string>();
        if (phase == "down") ev.phase = TimedFingerEvent::Phase::Down;
        else if (phase == "move") ev.phase = TimedFingerEvent::Phase::Move;
        else if (phase == "up") ev.phase = TimedFingerEvent::Phase::Up;
        else {
            error = at + "/phase: expected \"down\", \"move\" or \"up\", not \"" + phase + "\"";
            return false;
        }
        ev.at = t->get<double>();
        // The window the finger was recorded on; both sides or neither.
        const json* w = number("screenWidth", false);
        const json* h = number("screenHeight", false);
        if (!w || !h || (w == &e) != (h == &e)) {
            error = at + ": expected the window size as \"screenWidth\" and \"screenHeight\" pixels, both or neither";
            return false;
        }
        if (w != &e) {
            for (auto [key, value] : {std::pair{"screenWidth", w}, std::pair{"screenHeight", h}})
                if (!(value->get<double>() >= 1.0 && value->get<double>() <= kMaxPixels)) {
                    error = at + "/" + key + ": expected pixels from 1 to " + std::to_string(static_cast<int>(kMaxPixels));
                    return false;
                }
            ev.screenSize = {w->get<float>(), h->get<float>()};
        }
        if (e.contains("finger")) {
            // Checked as the JSON number, before any narrowing: 2^32 must not wrap to finger 0.
            const json& f = e["finger"];
            const bool valid = f.is_number_unsigned() ? f.get<uint64_t>() <= static_cast<uint64_t>(engine::TouchInput::kMaxFingerIndex)
                               : f.is_number_integer() && f.get<int64_t>() >= 0 && f.get<int64_t>() <= engine::TouchInput::kMaxFingerIndex;
            if (!valid) {
                error = at + "/finger: expected a finger index from 0 to " + std::to_string(engine::TouchInput::kMaxFingerIndex);
                return false;
            }
            ev.finger = f.get<int>();
        }
        const bool needsPosition = ev.phase != TimedFingerEvent::Phase::Up;
        const json* x = number("x", needsPosition);
        const json* y = number("y", needsPosition);
        // A lift may leave out its point, but not half of it.
        if (!x || !y || (x == &e) != (y == &e)) {
            error = at + ": expected pixel coordinates \"x\" and \"y\"";
            return false;
        }
        if (x != &e) {
            // Far off the screen is allowed (a drag may leave it), but a pixel must stay a number.
            for (auto [key, value] : {std::pair{"x", x}, std::pair{"y", y}})
                if (!(std::abs(value->get<double>()) <= kMaxPixels)) {
                    error = at + "/" + key + ": expected pixels within +-" + std::to_string(static_cast<int>(kMaxPixels));
                    return false;
                }
            ev.position = {x->get<float>(), y->get<float>()};
        }
        _events.push_back(ev);
    }
    std::stable_sort(_events.begin(), _events.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    _next = 0;
    return true;
}

void InputReplay::InjectDue(double secondsSinceStart, engine::TouchInput& touch, engine::KeyInput* keys) {
    if (!keys) keys = engine::KeyInput::TryInstance();
    // The same place on the window whatever its size now (a window shrunk to fit a small display).
    const glm::vec2 screen(static_cast<float>(touch.screenWidth()), static_cast<float>(touch.screenHeight()));
    // Half a frame of slack, so an event written at a frame's time lands on that frame.
    while (_next < _events.size() && _events[_next].at <= secondsSinceStart + 1e-6) {
        const TimedFingerEvent& e = _events[_next++];
        const bool down = e.phase != TimedFingerEvent::Phase::Up;
        if (e.source == TimedFingerEvent::Source::Key) {
            if (keys) keys->InjectKey(e.name, down);
            continue;
        }
        if (e.source == TimedFingerEvent::Source::Button) {
            if (keys) keys->InjectButton(e.name, down);
            continue;
        }
        if (e.source == TimedFingerEvent::Source::Stick) {
            if (keys) keys->InjectStick(e.position);
            continue;
        }
        // A replay on the window it was made on must land on the very same pixels.
        const glm::vec2 at = screen == e.screenSize ? e.position : e.position * (screen / e.screenSize);
        switch (e.phase) {
            case TimedFingerEvent::Phase::Down: touch.InjectDown(e.finger, at); break;
            case TimedFingerEvent::Phase::Move: touch.InjectMove(e.finger, at); break;
            case TimedFingerEvent::Phase::Up: touch.InjectUp(e.finger); break;
        }
    }
}

InputRecorder::InputRecorder(engine::TouchInput& touch, engine::KeyInput* keys) : _touch(touch), _keys(keys) {
    auto finger = [this](const engine::Finger& f, TimedFingerEvent::Phase phase) {
        TimedFingerEvent e;
        e.at = _now;
        e.finger = f.index;
        e.phase = phase;
        e.position = f.screenPosition;
        e.screenSize = {static_cast<float>(_touch.screenWidth()), static_cast<float>(_touch.screenHeight())};
        _events.push_back(e);
    };
    // The keys' and pad's own walking finger is not recorded: their keys are, and replay it.
    touch.OnFingerDown(this, [finger](const engine::Finger& f) {
        if (!f.isVirtual) finger(f, TimedFingerEvent::Phase::Down);
    });
    touch.OnFingerUpdate(this, [finger](const engine::Finger& f) {
        if (!f.isVirtual && f.isActive && (f.screenDelta.x != 0.0f || f.screenDelta.y != 0.0f)) finger(f, TimedFingerEvent::Phase::Move);
    });
    touch.OnFingerUp(this, [finger](const engine::Finger& f) {
        if (!f.isVirtual) finger(f, TimedFingerEvent::Phase::Up);
    });
    if (_keys)
        _keys->OnKey(this, [this](const engine::KeyEvent& k) {
            // Repeats come again from the held key; stick steps are the stick's, which walks.
            if (k.repeat || k.name.starts_with("stick")) return;
            TimedFingerEvent e;
            e.source = k.device == engine::KeyEvent::Device::Keyboard ? TimedFingerEvent::Source::Key : TimedFingerEvent::Source::Button;
            e.at = _now;
            e.phase = k.down ? TimedFingerEvent::Phase::Down : TimedFingerEvent::Phase::Up;
            e.name = k.name;
            _events.push_back(e);
        });
}

void InputRecorder::SetTime(double secondsSinceStart) {
    _now = secondsSinceStart;
    // A stick sends a stream of tiny motions: one event a frame at most, and only once it has
    // moved past the band (or come back to rest, which the dead zone may not swallow).
    const glm::vec2 stick = _touch.leftStick();
    const glm::vec2 moved = glm::abs(stick - _stick);
    const bool settled = stick == glm::vec2(0.0f) && _stick != glm::vec2(0.0f);
    if (std::max(moved.x, moved.y) <= kStickBand && !settled) return;
    _stick = stick;
    TimedFingerEvent e;
    e.source = TimedFingerEvent::Source::Stick;
    e.at = _now;
    e.phase = TimedFingerEvent::Phase::Move;
    e.position = stick;
    e.name = "left";
    _events.push_back(e);
}

InputRecorder::~InputRecorder() {
    _touch.Unsubscribe(this);
    if (_keys) _keys->Unsubscribe(this);
}

bool InputRecorder::CheckWritable(const std::string& path, std::string& error) {
    // Appending nothing leaves an existing file as it is.
    std::ofstream out(path, std::ios::app);
    if (!out) {
        error = path + ": cannot be written (" + std::generic_category().message(errno) + ")";
        return false;
    }
    return true;
}

bool InputRecorder::Save(const std::string& path, std::string& error) const {
    json doc = json::array();
    for (const auto& e : _events) {
        const char* phase = e.phase == TimedFingerEvent::Phase::Down ? "down" : e.phase == TimedFingerEvent::Phase::Move ? "move" : "up";
        if (e.source == TimedFingerEvent::Source::Key) doc.push_back({{"at", e.at}, {"key", e.name}, {"phase", phase}});
        else if (e.source == TimedFingerEvent::Source::Button) doc.push_back({{"at", e.at}, {"button", e.name}, {"phase", phase}});
        else if (e.source == TimedFingerEvent::Source::Stick)
            doc.push_back({{"at", e.at}, {"stick", e.name}, {"phase", phase}, {"x", e.position.x}, {"y", e.position.y}});
        else
            doc.push_back({{"at", e.at}, {"finger", e.finger}, {"phase", phase}, {"x", e.position.x}, {"y", e.position.y},
                           {"screenWidth", e.screenSize.x}, {"screenHeight", e.screenSize.y}});
    }
    std::ofstream out(path);
    out << doc.dump(1) << "\n";
    // A short file sits in the stream's buffer until the close: a full disk shows only then.
    out.close();
    if (out.fail()) {
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace app
