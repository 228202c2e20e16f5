#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/EconomyBot.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class World;
}
class CollectableWeapon;
class LevelReferences;

namespace app {

/// A bot that plays through the touch library, as a player would: it reads the scene to
/// decide, but acts only with a finger on the joystick and taps on buttons where they are
/// drawn. It leaves the starting toggle zone, keeps the nearest zombie at its weapon's reach
/// and faces it, heals when hurt, picks up weapons on its way and brains when no zombie is
/// near; between fights it sells, buys and merges (EconomyBot); once the finish button shows
/// it gathers what brains it can, sells them, presses the button, and reports how the level
/// went. Given more levels to play, it taps NEXT on the success panel or RESTART on the fail
/// panel and plays on.
class Autoplay {
public:
    explicit Autoplay(int levelsToPlay = 1);

    /// Call before each frame. False once the last level it plays has ended and settled.
    bool Step(engine::World& world);
    /// How the last level ended: "level N won" or "level N lost"; empty before.
    const std::string& outcome() const { return _outcome; }

    struct LevelPlayed {
        int index = 0;  // the level counter shown to the player
        std::string result;
        double seconds = 0.0;  // from the level's first touch to its end
    };
    const std::vector<LevelPlayed>& levelsPlayed() const { return _levelsPlayed; }

private:
    /// Pushes the stick toward `direction` (ground plane: x = world X, y = world Z) by
    /// `amount` of its reach; a small amount turns the character with barely a step.
    void Steer(engine::World& world, glm::vec2 direction, float amount = 1.0f);
    void Lift(engine::World& world);
    /// The way to walk from `me` toward `target` (ground plane): along the navigation mesh's
    /// shortest path, so a building between them is walked round instead of pushed into.
    glm::vec2 Route(engine::World& world, glm::vec2 me, glm::vec2 target) const;
    /// The way to run from the zombies near `me`: of the ways round the compass, walked a few
    /// metres along the navigation mesh, the one that ends farthest from them and leads
    /// roughly `away` (from the crowd), so a wall or a corner is not run into.
    glm::vec2 Retreat(engine::World& world, glm::vec2 me, const std::vector<glm::vec2>& zombies, glm::vec2 away) const;
    /// Walks toward a brain or a weapon to take it, and marks it out of reach once the
    /// character has come no nearer for a while.
    void Fetch(engine::World& world, glm::vec2 me, glm::vec2 goal, double now);
    bool Reachable(glm::vec2 at) const;
    /// Where the stick's finger goes down: the joystick's resting point, or with a place's
    /// screen open a point that no button of it covers.
    glm::vec2 FreeStickPoint(engine::World& world) const;
    /// The level's weapon pickups still lying in play, in hierarchy order.
    std::vector<CollectableWeapon*> LyingWeapons(LevelReferences& level);
    bool FinishButtonShown() const;
    /// The zone of the place the character stands in (its screen is open), or null.
    const engine::GameObject* PlaceUnderfoot() const;
    /// One step of pressing the finish button: the stick's finger lets go, then touches it.
    void PressFinishButton(engine::World& world, double now);
    /// One step of tapping the result panel's button (NEXT after a win, RESTART after a loss).
    void PressResultButton(engine::World& world, double now);
    /// Ready for the level that has just opened.
    void BeginLevel();
    void EndLevel(engine::World& world, double now);

    bool _touching = false;
    bool _kiting = false;  // a ranged weapon is backing off until it has room to shoot
    // What the bot walks to fetch, the nearest it came and since when; what it gave up on.
    glm::vec2 _goal{1e9f};
    float _goalBest = 0.0f;
    double _goalSince = 0.0;
    std::vector<glm::vec2> _unreachable;
    bool _announcedStart = false;
    double _finishedAt = -1.0;
    int _finishPressStep = 0;
    double _finishShownAt = -1.0;
    glm::vec2 _origin{0.0f};
    std::string _outcome;
    EconomyBot _economy;
    engine::World* _world = nullptr;  // the world of the current Step, for the errands' finger
    int _levelsToPlay = 1;
    std::vector<LevelPlayed> _levelsPlayed;
    double _startedAt = 0.0;
    int _resultPressStep = 0;
    double _resultPressedAt = -1.0;
    engine::Ref<LevelReferences> _pickupsOf;
    std::vector<engine::Ref<CollectableWeapon>> _pickups;
};

}  // namespace app
