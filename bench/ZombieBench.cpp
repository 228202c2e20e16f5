#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <malloc.h>

#include <algorithm>
#include <chrono>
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
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/FrameProfile.h"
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

// The level the horde stands in: ground, navigation, the character and its target point,
// the horde from the shipped template and the levels' follow camera.
class HordeLevel {
public:
    explicit HordeLevel(int count) : _count(count) {
        engine::Log::SetEchoToStderr(false);
        LevelManager::SetCurrentLevelState(LevelState::LevelOpened);
        engine::WorldOptions options;
        options.dataDir = HORDEHAUL_SOURCE_DATA_DIR;
        options.registerGameComponents = RegisterGameComponents;
        _world = std::make_unique<engine::World>(options);
        Build();
    }
    ~HordeLevel() {
        LevelManager::SetCurrentLevelState(LevelState::LevelOpened);
        _world.reset();
        engine::Log::SetEchoToStderr(true);
    }

    const std::string& error() const { return _error; }
    engine::World& world() { return *_world; }
    double objectsPerZombie() const { return _objectsPerZombie; }
    double bytesPerZombie() const { return _bytesPerZombie; }

    void Frame() {
        const float t = _frame++ / 60.0f;
        const glm::vec3 walk(8.0f * std::cos(t * 0.25f), 0, 8.0f * std::sin(t * 0.25f));
        _body->transform().SetPosition(walk);
        _camera->transform().SetPosition(walk + kCameraOffset);
        _world->RunFrames(1);
    }

private:
    static constexpr glm::vec3 kCameraOffset{0, 16, -11};

    void Build() {
        engine::World& world = *_world;
        std::vector<std::string> scenes;
        if (!world.data()->LoadBuildList(scenes, _error)) return;
        // The layers and their collision matrix, as Boot applies them to a level.
        if (const nlohmann::json* settings = world.data()->buildSettings(); settings && settings->contains("physics"))
            if (!world.physics().Configure((*settings)["physics"], _error)) return;
        auto zombieTemplate = world.data()->Template("templates/Zombie.json", _error);
        if (!zombieTemplate) return;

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
        _body = engine::GameObject::Create("Player");
        _body->transform().SetParent(&level->transform(), false);
        _body->SetTag("_Player");
        _body->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        auto* capsule = _body->AddComponent<engine::CapsuleCollider>();
        capsule->SetCenter({0, 1, 0});
        Player* player = _body->AddComponent<Player>();
        engine::GameObject* target = engine::GameObject::Create("ZombieTargetPos");
        target->transform().SetParent(&_body->transform(), false);
        target->transform().SetLocalPosition({0, 1, 0});
        player->ZombieTargetPos = &target->transform();
        engine::GameObject* horde = engine::GameObject::Create("Zombies");
        horde->transform().SetParent(&level->transform(), false);
        horde->AddComponent<ZombieContorller>();
        const std::vector<glm::vec3> spots = HordeLayout(_count);
        for (const glm::vec3& spot : spots)
            if (std::abs(spot.x) > side / 2 - 1 || std::abs(spot.z) > side / 2 - 1) {
                _error = "the horde does not fit on the ground";
                return;
            }
        // What a zombie costs: its scene objects and the heap it holds once awake (its
        // body, agent, animator and effects allocate as the level goes live), whether in
        // the heap proper or in pages of their own.
        const int objectsBefore = world.scenes().objectCount();
        const struct mallinfo2 heapBefore = mallinfo2();
        for (const glm::vec3& spot : spots) {
            engine::GameObject* z = engine::Instantiate(*zombieTemplate, &horde->transform());
            z->transform().SetPosition(spot);
        }
        // The levels' follow camera: a part of the horde is in view, the rest is not.
        _camera = engine::GameObject::Create("Main Camera");
        _camera->SetTag("MainCamera");
        _camera->transform().SetEulerAngles({52, 0, 0});
        _camera->AddComponent<engine::Camera>()->SetFieldOfView(50);
        level->SetActive(true);
        world.physics().SyncTransforms();  // the bodies are built on the first step otherwise
        const struct mallinfo2 heapAfter = mallinfo2();
        _objectsPerZombie = static_cast<double>(world.scenes().objectCount() - objectsBefore) / _count;
        _bytesPerZombie = (static_cast<double>(heapAfter.uordblks + heapAfter.hblkhd) -
                           static_cast<double>(heapBefore.uordblks + heapBefore.hblkhd)) / _count;
        world.nav().OnSceneLoaded(world.scenes().activeScene());
        if (!world.nav().hasMesh()) {
            _error = world.nav().lastBakeError();
            return;
        }
        LevelManager::OnLevelStarted.Raise();
        LevelManager::SetCurrentLevelState(LevelState::LevelStarted);
        for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    }

    int _count;
    std::unique_ptr<engine::World> _world;
    std::string _error;
    engine::GameObject* _body = nullptr;
    engine::GameObject* _camera = nullptr;
    int _frame = 0;
    double _objectsPerZombie = 0.0;
    double _bytesPerZombie = 0.0;
};

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void BM_ZombieHordeFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    HordeLevel level(count);
    if (!level.error().empty()) {
        state.SkipWithError(level.error().c_str());
        return;
    }
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<size_t>(state.max_iterations));
    engine::FrameProfile::Reset();
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        level.Frame();
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    const double median = Median(frameMs);
    state.counters["zombies"] = count;
    state.counters["pairs"] = level.world().physics().contactPairCount();
    state.counters["median_ms"] = median;
    state.counters["median_us_per_zombie"] = median * 1000.0 / count;
    state.counters["us_per_zombie"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
    state.counters["objects_per_zombie"] = level.objectsPerZombie();
    state.counters["bytes_per_zombie"] = level.bytesPerZombie();
    // Each stage's mean per frame, to read the frame's shares from (drawing is its own benchmark).
    const double frames = static_cast<double>(std::max<int64_t>(engine::FrameProfile::framesProfiled(), 1));
    for (auto [stage, name] : {std::pair{engine::ProfileStage::Physics, "physics_ms"},
                               std::pair{engine::ProfileStage::Navigation, "nav_ms"},
                               std::pair{engine::ProfileStage::Animators, "anim_ms"},
                               std::pair{engine::ProfileStage::SceneDispatch, "dispatch_ms"},
                               std::pair{engine::ProfileStage::Tweens, "tweens_ms"},
                               std::pair{engine::ProfileStage::EndOfFrame, "end_ms"}})
        state.counters[name] = engine::FrameProfile::totals(stage).totalSeconds * 1000.0 / frames;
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

// The drawing stage's CPU side on the same horde: gathering, culling and batching every
// renderer into the draw list a windowed frame hands the GPU (headless frames skip it).
void BM_ZombieHordeDrawList(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    HordeLevel level(count);
    if (!level.error().empty()) {
        state.SkipWithError(level.error().c_str());
        return;
    }
    engine::DrawList list;
    for (auto _ : state) {
        level.Frame();
        const auto begin = std::chrono::steady_clock::now();
        engine::BuildDrawList(list, 540.0f / 960.0f, engine::Renderer::kShadowMapSize);
        benchmark::DoNotOptimize(list.instanceCount());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    }
    state.counters["instances"] = list.instanceCount();
    state.counters["renderers"] = list.renderersGathered;
}
BENCHMARK(BM_ZombieHordeDrawList)->Arg(250)->Arg(2500)->Unit(benchmark::kMillisecond)->Iterations(120)->UseManualTime();

}  // namespace
