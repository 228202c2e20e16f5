#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/runtime/World.h"
#include "engine/scene/ObjectTemplate.h"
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

// A frame with 100 busy objects beside a pool of 10,000 sleeping ones (inactive, as
// pools keep their spare projectiles, brains and effects): the sleepers cost nothing.
void BM_FrameBesideSleepingPool10k(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 10000; ++i) {
        auto* go = engine::GameObject::Create("Pooled");
        go->AddComponent<Spinner>();
        go->AddComponent<Counter>();
        go->SetActive(false);
    }
    for (int i = 0; i < 100; ++i) engine::GameObject::Create("Busy")->AddComponent<Counter>();
    world.RunFrames(2);
    for (auto _ : state) world.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameBesideSleepingPool10k)->Unit(benchmark::kMicrosecond);

/// A root with a busy child, standing in for a spawned effect or projectile.
class SpawnTemplate : public engine::ObjectTemplate {
public:
    engine::GameObject* BuildDetached() const override {
        engine::GameObject* root = engine::GameObject::CreateDetached("Spawned");
        root->AddComponent<Counter>();
        engine::GameObject* child = engine::GameObject::CreateDetached("Part");
        child->AddComponent<Spinner>();
        child->transform().SetParent(&root->transform(), false);
        return root;
    }
    const std::string& name() const override { return _name; }

private:
    std::string _name = "Spawned";
};

// The 10,000-object frame while a few objects spawn, die and change parent every frame,
// as hits, deaths and the carried stack do: none of it may cost a walk of every component.
void BM_FrameWithSpawnsAndDeaths10k(benchmark::State& state) {
    engine::World world;
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 10000; ++i) {
        auto* go = engine::GameObject::Create("Object");
        go->AddComponent<Spinner>();
        go->AddComponent<Counter>();
        go->AddComponent<Idle>();
        objects.push_back(go);
    }
    std::vector<engine::GameObject*> holders;  // the stack's slots: carried objects go under them
    for (int i = 0; i < 8; ++i) holders.push_back(engine::GameObject::Create("Holder"));
    SpawnTemplate spawn;
    std::vector<engine::GameObject*> spawned;
    world.RunFrames(2);
    size_t next = 0;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) spawned.push_back(engine::Instantiate(spawn));
        if (spawned.size() > 20) {
            engine::Destroy(spawned.front());
            spawned.erase(spawned.begin());
        }
        engine::GameObject* carried = objects[next % objects.size()];
        carried->transform().SetParent(&holders[next++ % holders.size()]->transform());
        world.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameWithSpawnsAndDeaths10k)->Unit(benchmark::kMillisecond);

}  // namespace
