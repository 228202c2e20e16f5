#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class TouchInput;
class KeyInput;
}

namespace app {

/// One timed event of --input and --record: a finger (screen pixels of the window, x
/// right, y up), a key (SDL's key name), a gamepad button (SDL's button name) or where
/// the gamepad's left stick now stands (`position`, -1..1, x right, y up).
struct TimedFingerEvent {
    enum class Source { Finger, Key, Button, Stick };
    Source source = Source::Finger;
    double at = 0.0;
    int finger = 0;
    enum class Phase { Down, Move, Up } phase = Phase::Down;
    glm::vec2 position{0.0f};
    /// The window's size when the finger event was made; the replay scales positions from
    /// it, so a point means the same place on a window of any size. Files that name no
    /// size were made at the game's default window.
    glm::vec2 screenSize{kDefaultScreenWidth, kDefaultScreenHeight};
    /// A key's or button's name.
    std::string name;

    static constexpr float kDefaultScreenWidth = 540.0f;
    static constexpr float kDefaultScreenHeight = 960.0f;
};

/// Replays a list of timed finger events into the touch library.
class InputReplay {
public:
    /// False with a message naming the file and the entry at fault.
    bool Load(const std::string& path, std::string& error);
    /// Injects every event due by `secondsSinceStart`; call before each frame. Keys and
    /// buttons go to `keys` (the world's, when null).
    void InjectDue(double secondsSinceStart, engine::TouchInput& touch, engine::KeyInput* keys = nullptr);
    const std::vector<TimedFingerEvent>& events() const { return _events; }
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
    /// Records fingers, and the keys and pad buttons of `keys` when given.
    explicit InputRecorder(engine::TouchInput& touch, engine::KeyInput* keys = nullptr);
    ~InputRecorder();
    /// Before each frame, once its input is in: also takes the stick's position for the frame.
    void SetTime(double secondsSinceStart);
    bool Save(const std::string& path, std::string& error) const;
    /// Whether `path` can be written (creating it if missing), before a session is spent on it.
    static bool CheckWritable(const std::string& path, std::string& error);
    /// How far (of a full push) the stick moves before a recording notes it again.
    static constexpr float kStickBand = 0.01f;

private:
    engine::TouchInput& _touch;
    engine::KeyInput* _keys;
    std::vector<TimedFingerEvent> _events;
    double _now = 0.0;
    glm::vec2 _stick{0.0f};  // as last recorded
};

}  // namespace app
