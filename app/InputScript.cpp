#include "app/InputScript.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/data/JsonReader.h"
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
        TimedFingerEvent ev;
        const std::string phase = e["phase"].get<std::string>();
        if (phase == "down") ev.phase = TimedFingerEvent::Phase::Down;
        else if (phase == "move") ev.phase = TimedFingerEvent::Phase::Move;
        else if (phase == "up") ev.phase = TimedFingerEvent::Phase::Up;
        else {
            error = at + "/phase: expected \"down\", \"move\" or \"up\", not \"" + phase + "\"";
            return false;
        }
        // A time past any session would sit in the list for ever and never fire.
        const json* t = number("at", true);
        if (!t || !(t->get<double>() >= 0 && t->get<double>() <= kMaxSeconds)) {
            error = at + "/at: expected seconds from 0 to " + std::to_string(static_cast<int>(kMaxSeconds));
            return false;
        }
        ev.at = t->get<double>();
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

void InputReplay::InjectDue(double secondsSinceStart, engine::TouchInput& touch) {
    // Half a frame of slack, so an event written at a frame's time lands on that frame.
    while (_next < _events.size() && _events[_next].at <= secondsSinceStart + 1e-6) {
        const TimedFingerEvent& e = _events[_next++];
        switch (e.phase) {
            case TimedFingerEvent::Phase::Down: touch.InjectDown(e.finger, e.position); break;
            case TimedFingerEvent::Phase::Move: touch.InjectMove(e.finger, e.position); break;
            case TimedFingerEvent::Phase::Up: touch.InjectUp(e.finger); break;
        }
    }
}

InputRecorder::InputRecorder(engine::TouchInput& touch) : _touch(touch) {
    touch.OnFingerDown(this, [this](const engine::Finger& f) {
        _events.push_back({_now, f.index, TimedFingerEvent::Phase::Down, f.screenPosition});
    });
    touch.OnFingerUpdate(this, [this](const engine::Finger& f) {
        if (f.isActive && (f.screenDelta.x != 0.0f || f.screenDelta.y != 0.0f))
            _events.push_back({_now, f.index, TimedFingerEvent::Phase::Move, f.screenPosition});
    });
    touch.OnFingerUp(this, [this](const engine::Finger& f) {
        _events.push_back({_now, f.index, TimedFingerEvent::Phase::Up, f.screenPosition});
    });
}

InputRecorder::~InputRecorder() { _touch.Unsubscribe(this); }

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
        doc.push_back({{"at", e.at}, {"finger", e.finger}, {"phase", phase}, {"x", e.position.x}, {"y", e.position.y}});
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
