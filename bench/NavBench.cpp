/*
 * Times two navigation costs on one synthetic level: baking the mesh, and walking 1,000 agents
 * over it for a frame. BuildLevel lays out the same ground and crates for each run, and Bake hands
 * the active scene to the world's navigation. The two agent benchmarks share AgentFrame, which
 * bakes once before the clock starts and then makes one Move per agent in each iteration.
 * GameObject::Create is handed no world, so a World is made before the level is built.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneManager.h"

namespace {

using namespace engine;

// A 100 x 100 level with 50 crates of assorted sizes and turns spread over it.
void BuildLevel() {
    auto* ground = GameObject::Create("Ground")->AddComponent<NavMeshSurface>();
    ground->SetSize({100, 0, 100});
    uint32_t seed = 12345;
    // A linear congruential generator on a fixed seed, so every run gets the same crates. The top
    // 24 bits fit a float exactly, which keeps the result from 0 to just under 1.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 50; ++i) {
        GameObject* crate = GameObject::Create("Crate");
        // Ten columns by five rows, each crate jittered within its cell: crate 37 is in column 7,
        // row 3, so x falls between 25 and 29 and z between 15 and 23.
        const float x = -45.0f + (i % 10) * 10.0f + next() * 4.0f;
        const float z = -45.0f + (i / 10) * 20.0f + next() * 8.0f;
        crate->transform().SetPosition({x, 1, z});
        crate->transform().SetEulerAngles({0, next() * 90.0f, 0});
        auto* o = crate->AddComponent<NavMeshObstacle>();
        o->SetSize({1.0f + next() * 3.0f, 2.0f, 1.0f + next() * 3.0f});
    }
}

void Bake(World& world) { world.nav().OnSceneLoaded(world.scenes().activeScene()); }

void BM_NavBake100x100With50Obstacles(benchmark::State& state) {
    Log::SetEchoToStderr(false);
    World world;
    BuildLevel();
    for (auto _ : state) Bake(world);
    state.counters["polygons"] = world.nav().polygonCount();
    Log::SetEchoToStderr(true);
}
BENCHMARK(BM_NavBake100x100With50Obstacles)->Unit(benchmark::kMillisecond);

// 1,000 zombies each stepping a frame's walk toward the middle; with `pushed`, something
// (physics, in the game) nudges every one between its moves, so each Move searches again.
void AgentFrame(benchmark::State& state, bool pushed) {
    Log::SetEchoToStderr(false);
    World world;
    BuildLevel();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 1000; ++i) {
        const float a = static_cast<float>(i) * 0.37f;
        const float r = 10.0f + static_cast<float>(i % 37);
        agents.push_back(GameObject::Create("Zombie")->AddComponent<NavMeshAgent>());
        agents.back()->transform().SetPosition({r * std::cos(a), 0, r * std::sin(a)});
    }
    Bake(world);
    // An empty move for each agent before timing, so the work of a first call stays out of the
    // measured loop.
    for (NavMeshAgent* agent : agents) agent->Move({});
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // The sign flips every frame, so the sideways nudges cancel in pairs and the crowd does
        // not drift.
        const float wobble = (frame & 1) ? 0.01f : -0.01f;
        for (NavMeshAgent* agent : agents) {
            glm::vec3 p = agent->transform().position();
            if (pushed) agent->transform().SetPosition(p + glm::vec3(wobble, 0.002f, -wobble));
            glm::vec3 d = -p;
            d.y = 0;
            // The test on this length also guards the division: at 1 unit or less a fixed step is
            // used, so a zero length is never divided by.
            const float len = glm::length(d);
            // Past the middle they turn round, so the crowd keeps crossing the level.
            agent->Move(len > 1.0f ? d / len * (1.0f / 60.0f) : glm::vec3(0.5f, 0, 0.3f));
        }
    }
    Log::SetEchoToStderr(true);
}
void BM_NavAgentMove1000(benchmark::State& state) { AgentFrame(state, false); }
void BM_NavAgentMove1000Pushed(benchmark::State& state) { AgentFrame(state, true); }
BENCHMARK(BM_NavAgentMove1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NavAgentMove1000Pushed)->Unit(benchmark::kMicrosecond);

}  // namespace
