#include <benchmark/benchmark.h>

#include <vector>

#include "engine/runtime/World.h"
#include "engine/scene/SceneManager.h"

namespace {

class Spinner : public engine::Component {
public:
    void Update() override { transform().SetLocalPosition(transform().localPosition() + glm::vec3(0.001f)); }
};
class Counter : public engine::Component {
public:
    int frames = 0;
    void Update() override { ++frames; }
    void LateUpdate() override { benchmark::DoNotOptimize(frames); }
};
class Idle : public engine::Component {};

// Frame dispatch: 10,000 objects with three components each through one headless frame.
void BM_FrameDispatch10k(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 10000; ++i) {
        auto* go = engine::GameObject::Create("Object");
        go->AddComponent<Spinner>();
        go->AddComponent<Counter>();
        go->AddComponent<Idle>();
    }
    world.RunFrames(2);  // Start, and the first pass that drops hooks nobody overrides
    for (auto _ : state) world.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameDispatch10k)->Unit(benchmark::kMillisecond);

// The same frame while a pool hands out and takes back a few objects every frame, as
// hits, pickups and effects do: activation must not cost a walk of the whole scene.
void BM_FrameWithPoolChurn10k(benchmark::State& state) {
    engine::World world;
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 10000; ++i) {
        auto* go = engine::GameObject::Create("Object");
        go->AddComponent<Spinner>();
        go->AddComponent<Counter>();
        go->AddComponent<Idle>();
        objects.push_back(go);
    }
    world.RunFrames(2);
    size_t next = 0;
    for (auto _ : state) {
        for (int k = 0; k < 4; ++k) {
            engine::GameObject* go = objects[next++ % objects.size()];
            go->SetActive(!go->activeSelf());
        }
        world.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameWithPoolChurn10k)->Unit(benchmark::kMillisecond);

}  // namespace
