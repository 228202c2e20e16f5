#pragma once
#include <string>

#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace app {

/// A bot that plays through the touch library, as a player would: it touches the
/// joystick to start the level and steers the character at the nearest zombie (the
/// weapon attacks on its own), or to a heal zone when hurt. It reports what happens.
class Autoplay {
public:
    /// Call before each frame. False once the level it plays has ended and settled.
    bool Step(engine::World& world);
    const std::string& outcome() const { return _outcome; }

private:
    void Steer(engine::World& world, glm::vec2 direction);
    void Lift(engine::World& world);

    bool _touching = false;
    bool _announcedStart = false;
    double _finishedAt = -1.0;
    glm::vec2 _origin{0.0f};
    std::string _outcome;
};

}  // namespace app
