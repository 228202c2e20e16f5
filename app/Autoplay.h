#pragma once
#include <string>

#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace app {

/// A bot that plays through the touch library, as a player would: it reads the scene to
/// decide, but acts only with a finger on the joystick (and on the finish button). It
/// leaves the starting toggle zone, keeps the nearest zombie at its weapon's reach and
/// faces it, heals when hurt, picks up weapons on its way and brains when no zombie is
/// near, gathers what brains it can once the finish button shows, presses it, and reports
/// how the level went.
class Autoplay {
public:
    /// Call before each frame. False once the level it plays has ended and settled.
    bool Step(engine::World& world);
    const std::string& outcome() const { return _outcome; }

private:
    /// Pushes the stick toward `direction` (ground plane: x = world X, y = world Z) by
    /// `amount` of its reach; a small amount turns the character with barely a step.
    void Steer(engine::World& world, glm::vec2 direction, float amount = 1.0f);
    void Lift(engine::World& world);
    bool FinishButtonShown() const;
    /// One step of pressing the finish button: the stick's finger lets go, then touches it.
    void PressFinishButton(engine::World& world, double now);

    bool _touching = false;
    bool _announcedStart = false;
    double _finishedAt = -1.0;
    int _finishPressStep = 0;
    double _finishShownAt = -1.0;
    glm::vec2 _origin{0.0f};
    std::string _outcome;
};

}  // namespace app
