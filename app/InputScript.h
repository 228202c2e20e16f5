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

    /// A week of play: any later time is a typo and would never fire.
    static constexpr double kMaxSeconds = 7 * 24 * 3600.0;
    /// Well off any screen, yet far inside a float.
    static constexpr double kMaxPixels = 1e6;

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
    /// Whether `path` can be written (creating it if missing), before a session is spent on it.
    static bool CheckWritable(const std::string& path, std::string& error);

private:
    engine::TouchInput& _touch;
    std::vector<TimedFingerEvent> _events;
    double _now = 0.0;
};

}  // namespace app
