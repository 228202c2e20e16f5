#include "app/InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/input/TouchInput.h"

namespace app {

using nlohmann::json;

bool InputReplay::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    json doc = json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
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
        const json* t = number("at", true);
        if (!t || t->get<double>() < 0) {
            error = at + "/at: expected seconds (a number >= 0)";
            return false;
        }
        ev.at = t->get<double>();
        if (e.contains("finger")) {
            if (!e["finger"].is_number_integer() || e["finger"].get<int>() < 0) {
                error = at + "/finger: expected a finger index >= 0";
                return false;
            }
            ev.finger = e["finger"].get<int>();
        }
        const bool needsPosition = ev.phase != TimedFingerEvent::Phase::Up;
        const json* x = number("x", needsPosition);
        const json* y = number("y", needsPosition);
        if (!x || !y) {
            error = at + ": expected pixel coordinates \"x\" and \"y\"";
            return false;
        }
        if (x != &e) ev.position = {x->get<float>(), y->get<float>()};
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
