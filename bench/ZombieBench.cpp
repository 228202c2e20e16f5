#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/DataLibrary.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "game/GameComponents.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/player/Player.h"
#include "game/zombies/ZombieContorller.h"

// A whole frame of a level with a chasing horde built from the shipped zombie template:
// chase and facing, the walk animation, physics with the zombie-character contacts, the
// crowd's push, navigation moves, seen through the levels' follow camera. The character walks a circle so the horde keeps
// streaming after it instead of settling into a heap. Frames are the headless 1/60 s.

namespace {

constexpr float kSpacing = 1.5f;
constexpr int kWarmUpFrames = 60;
// Wide enough for the largest horde: 10,000 at 1.5 m need a square of about 152 m.
constexpr float kGroundSide = 240.0f;
// The character walks a circle of 8 m; the horde starts outside it, all round.
constexpr float kClearRadius = 12.0f;

// A square grid about the origin with the character's circle left clear, so every
// count stands on the ground and each zombie has the same neighbours at the start.
std::vector<glm::vec3> HordeLayout(int count) {
    const float clearCells = 3.14159265f * kClearRadius * kClearRadius / (kSpacing * kSpacing);
    int columns = static_cast<int>(std::ceil(std::sqrt(count + clearCells)));
    std::vector<glm::vec3> spots;
    while (static_cast<int>(spots.size()) < count) {
        spots.clear();
        const float origin = -(columns - 1) * kSpacing / 2;
        for (int row = 0; row < columns && static_cast<int>(spots.size()) < count; ++row)
            for (int col = 0; col < columns && static_cast<int>(spots.size()) < count; ++col) {
                const glm::vec3 p(origin + col * kSpacing, 0, origin + row * kSpacing);
                if (glm::length(p) >= kClearRadius) spots.push_back(p);
            }
        ++columns;
    }
    return spots;
}

void BM_ZombieHordeFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Log::SetEchoToStderr(false);
    LevelManager::SetCurrentLevelState(LevelState::LevelOpened);
    engine::WorldOptions options;
    options.dataDir = HORDEHAUL_SOURCE_DATA_DIR;
    options.registerGameComponents = RegisterGameComponents;
    engine::World world(options);
    std::vector<std::string> scenes;
    std::string error;
    if (!world.data()->LoadBuildList(scenes, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The layers and their collision matrix, as Boot applies them to a level.
    if (const nlohmann::json* settings = world.data()->buildSettings(); settings && settings->contains("physics"))
        if (!world.physics().Configure((*settings)["physics"], error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    auto zombieTemplate = world.data()->Template("templates/Zombie.json", error);
    if (!zombieTemplate) {
        state.SkipWithError(error.c_str());
        return;
    }

    // One ground for every size, so each zombie stands on exactly the same surface.
    const float side = kGroundSide;
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->AddComponent<engine::NavMeshSurface>()->SetSize({side, 0, side});
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({side, 1, side});
    floor->SetLayer(world.physics().layers().Find("Ground"));  // as the levels' ground is

    engine::GameObject* level = engine::GameObject::Create("Level");
    level->SetActive(false);
    level->AddComponent<LevelReferences>();
    engine::GameObject* body = engine::GameObject::Create("Player");
    body->transform().SetParent(&level->transform(), false);
    body->SetTag("_Player");
    body->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* capsule = body->AddComponent<engine::CapsuleCollider>();
    capsule->SetCenter({0, 1, 0});
    Player* player = body->AddComponent<Player>();
    engine::GameObject* target = engine::GameObject::Create("ZombieTargetPos");
    target->transform().SetParent(&body->transform(), false);
    target->transform().SetLocalPosition({0, 1, 0});
    player->ZombieTargetPos = &target->transform();
    engine::GameObject* horde = engine::GameObject::Create("Zombies");
    horde->transform().SetParent(&level->transform(), false);
    horde->AddComponent<ZombieContorller>();
    for (const glm::vec3& spot : HordeLayout(count)) {
        if (std::abs(spot.x) > side / 2 - 1 || std::abs(spot.z) > side / 2 - 1) {
            state.SkipWithError("the horde does not fit on the ground");
            return;
        }
        engine::GameObject* z = engine::Instantiate(*zombieTemplate, &horde->transform());
        z->transform().SetPosition(spot);
    }
    // The levels' follow camera: a part of the horde is in view, the rest is not.
    const glm::vec3 cameraOffset(0, 16, -11);
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetEulerAngles({52, 0, 0});
    cameraObject->AddComponent<engine::Camera>()->SetFieldOfView(50);
    level->SetActive(true);
    world.nav().OnSceneLoaded(world.scenes().activeScene());
    if (!world.nav().hasMesh()) {
        state.SkipWithError(world.nav().lastBakeError().c_str());
        return;
    }

    LevelManager::OnLevelStarted.Raise();
    LevelManager::SetCurrentLevelState(LevelState::LevelStarted);
    int frame = 0;
    auto frameOnce = [&] {
        const float t = frame++ / 60.0f;
        const glm::vec3 walk(8.0f * std::cos(t * 0.25f), 0, 8.0f * std::sin(t * 0.25f));
        body->transform().SetPosition(walk);
        cameraObject->transform().SetPosition(walk + cameraOffset);
        world.RunFrames(1);
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frameOnce();
    for (auto _ : state) frameOnce();
    state.counters["zombies"] = count;
    state.counters["pairs"] = world.physics().contactPairCount();
    state.counters["us_per_zombie"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
    LevelManager::SetCurrentLevelState(LevelState::LevelOpened);
    engine::Log::SetEchoToStderr(true);
}
// A fixed count of frames, so every size plays the same five seconds after the warm-up.
BENCHMARK(BM_ZombieHordeFrame)
    ->Arg(25)
    ->Arg(250)
    ->Arg(1000)
    ->Arg(2500)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
