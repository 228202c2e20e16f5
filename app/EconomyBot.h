#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Transform;
class World;
}  // namespace engine
class Player;

namespace app {

/// The bot's errands between fights, played as a player would: it walks to the sell zone and
/// stands still there when its stack is full or the level is nearly cleared; walks into the
/// upgrade places when it can pay for something there and taps BUY on every row it can
/// afford; walks into the craft place when it holds two base weapons, steps the merge slots
/// with their arrows and taps MERGE; then walks out. It reads the scene to decide and finds
/// places and buttons by their components; it acts only through a finger on the joystick
/// and taps on the buttons where they are drawn.
class EconomyBot {
public:
    /// The finger it shares with the fighting bot.
    struct Hands {
        std::function<void(glm::vec2 direction)> steer;  // ground plane: x = world X, y = world Z
        std::function<void()> lift;
    };
    explicit EconomyBot(Hands hands) : _hands(std::move(hands)) {}

    /// Before a frame of a started level. True when an errand used the finger this frame.
    /// `nearlyCleared`: the finish button shows, so the stack is sold whatever its fill.
    bool Step(engine::World& world, Player& player, double now, bool nearlyCleared);
    /// An errand is under way: the level must not be finished mid-way.
    bool Busy() const { return _errand != Errand::None; }
    void BeginLevel();

private:
    enum class Errand { None, Sell, UpgradePlayer, UpgradeWeapon, Craft };
    enum class Phase { Walk, Use, Leave };

    Errand Choose(Player& player, bool nearlyCleared, double now) const;
    /// The errand's zone: null when the level has none.
    engine::GameObject* Zone(Errand errand) const;
    bool Inside(Errand errand) const;
    /// Walks toward a point along the navigation mesh's shortest path.
    void WalkTo(engine::World& world, const Player& player, glm::vec3 target, double now);
    /// One frame of a tap on a button: down this frame, up the next. False when the button
    /// is not the topmost thing at its centre (hidden or covered), so no tap is made.
    bool Tap(engine::World& world, engine::Button& button, double now);
    struct Press {
        engine::Button* button = nullptr;
        bool waiting = false;  // no screen is open yet: neither a tap nor the end of the visit
    };
    /// At the open screen: the next button to tap, or none once there is nothing left to do.
    Press NextPress(engine::World& world);
    engine::Button* NextUpgradePress(engine::GameObject& panel) const;
    engine::Button* NextCraftPress(engine::World& world, engine::GameObject& panel);
    void Finish(double now);

    Hands _hands;
    Errand _errand = Errand::None;
    Phase _phase = Phase::Walk;
    double _errandStartedAt = 0.0;
    double _phaseStartedAt = 0.0;
    // A tap in progress (its finger is down) and when the last one lifted.
    bool _tapDown = false;
    double _lastTapAt = -10.0;
    int _taps = 0;
    // Money at the last visit of each upgrade place: a visit is worth it only after earning.
    int _moneyAtUpgradePlayerVisit = -1;
    int _moneyAtUpgradeWeaponVisit = -1;
    // The base weapons held at the last craft visit, so a pair that cannot merge is tried once.
    std::string _craftTriedFor;
    int _mergesAtVisit = 0;
    double _retryAfter[5] = {0, 0, 0, 0, 0};
    mutable engine::Ref<engine::Component> _zones[5];
    // The walk: the path's corners and where the character was, to notice it is stuck.
    std::vector<glm::vec3> _path;
    double _pathAt = -10.0;
    glm::vec3 _lastPosition{0.0f};
    double _stuckSince = -1.0;
};

}  // namespace app
