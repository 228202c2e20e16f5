#include <benchmark/benchmark.h>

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
// chase and facing, the walk animation, physics with every zombie-zombie and zombie-
// character contact, navigation moves. The character walks a circle so the horde keeps
// streaming after it instead of settling into a heap. Frames are the headless 1/60 s.

namespace {

constexpr float kSpacing = 1.5f;
constexpr int kWarmUpFrames = 60;
constexpr float kGroundSide = 160.0f;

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
    auto zombieTemplate = world.data()->Template("templates/Zombie.json", error);
    if (!zombieTemplate) {
        state.SkipWithError(error.c_str());
        return;
    }

    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    // One ground for every size, so each zombie stands on exactly the same surface.
    const float side = kGroundSide;
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->AddComponent<engine::NavMeshSurface>()->SetSize({side, 0, side});
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({side, 1, side});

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
    // A square block of zombies off to one side of the character's circle.
    const float x0 = 15.0f, z0 = -columns * kSpacing / 2;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* z = engine::Instantiate(*zombieTemplate, &horde->transform());
        z->transform().SetPosition({x0 + (i % columns) * kSpacing, 0, z0 + (i / columns) * kSpacing});
    }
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
        body->transform().SetPosition({8.0f * std::cos(t * 0.25f), 0, 8.0f * std::sin(t * 0.25f)});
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
BENCHMARK(BM_ZombieHordeFrame)->Arg(25)->Arg(250)->Arg(1000)->Arg(2500)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
