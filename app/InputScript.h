#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class TouchInput;
}

namespace app {

/// One timed finger event: the format of --input and --record. Screen pixels of the
/// window, x right, y up.
struct TimedFingerEvent {
    double at = 0.0;
    int finger = 0;
    enum class Phase { Down, Move, Up } phase = Phase::Down;
    glm::vec2 position{0.0f};
};

/// Replays a list of timed finger events into the touch library.
class InputReplay {
public:
    /// False with a message naming the file and the entry at fault.
    bool Load(const std::string& path, std::string& error);
    /// Injects every event due by `secondsSinceStart`; call before each frame.
    void InjectDue(double secondsSinceStart, engine::TouchInput& touch);
    bool finished() const { return _next >= _events.size(); }

private:
    std::vector<TimedFingerEvent> _events;
    size_t _next = 0;
};

/// Writes a live session's finger events in the same format, so it can be replayed.
class InputRecorder {
public:
    explicit InputRecorder(engine::TouchInput& touch);
    ~InputRecorder();
    void SetTime(double secondsSinceStart) { _now = secondsSinceStart; }
    bool Save(const std::string& path, std::string& error) const;

private:
    engine::TouchInput& _touch;
    std::vector<TimedFingerEvent> _events;
    double _now = 0.0;
};

}  // namespace app
