#include "app/Autoplay.h"

#include <cstdio>
#include <limits>

#include "engine/input/TouchInput.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneManager.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/core/SaveManager.h"
#include "game/player/Player.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieContorller.h"

namespace app {

namespace {

constexpr float kStickPixels = 90.0f;

/// The world's ground plane seen from the follow camera: world X is screen right,
/// world Z is screen up.
glm::vec2 GroundDirection(glm::vec3 from, glm::vec3 to) {
    glm::vec2 d(to.x - from.x, to.z - from.z);
    float len = glm::length(d);
    return len > 1e-3f ? d / len : glm::vec2(0.0f);
}

}  // namespace

bool Autoplay::Step(engine::World& world) {
    const double now = world.secondsSimulated();
    if (LevelManager::CurrentLevelState == LevelState::LevelFinished) {
        if (_finishedAt < 0.0) {
            Lift(world);
            _finishedAt = now;
            const SaveManager* save = SaveManager::TryInstance();
            _outcome = "level " + std::to_string(save ? save->SaveState.LevelCounter : 0) + " finished";
            std::printf("autoplay: %s at %.2f s\n", _outcome.c_str(), now);
        }
        return now - _finishedAt < 1.0;  // let the result panel open before stopping
    }
    LevelReferences* level = LevelReferences::TryInstance();
    Player* player = level ? level->Player() : nullptr;
    if (!player) return true;  // the level scene is still on its way

    if (LevelManager::CurrentLevelState == LevelState::LevelStarted && !_announcedStart) {
        _announcedStart = true;
        std::printf("autoplay: level started at %.2f s\n", now);
    }

    glm::vec3 me = player->transform().position();
    glm::vec3 target = me;
    float best = std::numeric_limits<float>::max();
    if (ZombieContorller* zombies = level->ZombieContorller())
        for (const auto& ref : zombies->Zombies())
            if (Zombie* z = ref.Get()) {
                glm::vec3 p = z->transform().position();
                float d = glm::dot(p - me, p - me);
                if (d < best) {
                    best = d;
                    target = p;
                }
            }
    glm::vec2 dir = GroundDirection(me, target);
    // Circle round the target rather than into it: a turn of the stick to the right.
    if (best < 9.0f) dir = glm::vec2(dir.y, -dir.x);
    Steer(world, dir == glm::vec2(0.0f) ? glm::vec2(0.0f, 1.0f) : dir);
    return true;
}

void Autoplay::Steer(engine::World& world, glm::vec2 direction) {
    engine::TouchInput& touch = world.touch();
    if (!_touching) {
        // Where the joystick rests: the lower middle of the screen.
        _origin = glm::vec2(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.2f);
        touch.InjectDown(0, _origin);
        _touching = true;
        return;
    }
    touch.InjectMove(0, _origin + direction * kStickPixels);
}

void Autoplay::Lift(engine::World& world) {
    if (_touching) world.touch().InjectUp(0);
    _touching = false;
}

}  // namespace app
