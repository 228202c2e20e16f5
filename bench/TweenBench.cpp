#include <benchmark/benchmark.h>

#include <vector>

#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace engine;

// The tween step alone, with 1,000 endless moves on 1,000 objects (half of them children,
// whose world moves go through the parent's inverse).
void BM_TweenStep1000Moves(benchmark::State& state) {
    World world;
    GameObject* parent = GameObject::Create("Parent");
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = GameObject::Create("Mover");
        if (i % 2) go->transform().SetParent(&parent->transform());
        Tweens::DOMove(go->transform(), {float(i), 1.0f, 2.0f}, 1.0f + 0.001f * i).SetLoops(-1, LoopType::Yoyo);
    }
    world.Frame(1.0f / 60.0f);  // starts them all
    for (auto _ : state) world.tweens().Update(1.0f / 60.0f, 1.0f / 60.0f);
}
BENCHMARK(BM_TweenStep1000Moves)->Unit(benchmark::kMicrosecond);

// 1,000 value tweens through getter and setter, plus 1,000 pending delayed calls.
void BM_TweenStep1000ValuesAndCalls(benchmark::State& state) {
    World world;
    GameObject* owner = GameObject::Create("Owner");
    std::vector<float> values(1000, 0.0f);
    for (int i = 0; i < 1000; ++i) {
        float* v = &values[i];
        Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 2.0f, owner).SetLoops(-1, LoopType::Restart);
        Tweens::DelayedCall(1e9f, [] {}, owner);
    }
    world.Frame(1.0f / 60.0f);
    for (auto _ : state) world.tweens().Update(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_TweenStep1000ValuesAndCalls)->Unit(benchmark::kMicrosecond);

}  // namespace
