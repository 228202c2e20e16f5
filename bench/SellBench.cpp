#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "engine/input/TouchInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneManager.h"
#include "game/GameComponents.h"
#include "game/core/GameStarter.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/core/SaveManager.h"
#include "game/places/SellPlaceCollision.h"
#include "game/player/Brain.h"
#include "game/player/Player.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStack.h"
#include "game/player/PlayerStackSlot.h"
#include "game/weapons/PoolManager.h"

// Selling a full stack of a hundred brains on the shipped level 1: the character stands
// still in the seller's zone, one brain a frame flies to the stall, each landing sends a
// coin picture to the money counter, each coin pays and saves. A timed frame is one frame of
// the whole game, headless at 1/60 s; when the stack is empty and the last coin has landed,
// the stack is filled again untimed. "worst_ms" is the slowest frame; the goal is under 2 ms.
// HH_SELL_BENCH_FRAMES=1 lists every frame over 1 ms.

namespace {

constexpr int kBrains = 100;

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

int CoinsInFlight() {
    const PoolManager::ObjectPool* coins = PoolManager::Instance()->GetObjectPool(Pools::Types::CoinImage);
    return coins ? coins->CreatedInstances() - static_cast<int>(coins->passiveObjectsDictionary.size()) : 0;
}

/// Hands out and takes back `count` copies, so the pool holds that many before timing.
void GrowPool(Pools::Types kind, int count) {
    PoolManager* pools = PoolManager::Instance();
    std::vector<engine::GameObject*> taken;
    for (int i = 0; i < count; ++i)
        if (engine::GameObject* copy = pools->Spawn(kind, nullptr)) taken.push_back(copy);
    for (engine::GameObject* copy : taken) pools->Despawn(kind, copy);
}

/// A full stack, and the character at rest in the middle of the sell zone.
bool FillAndStand(Player& player, SellPlaceCollision& zone) {
    PlayerStack* stack = player.GetComponent<PlayerStack>();
    for (int i = stack->BrainCount(); i < kBrains; ++i) {
        PlayerStackSlot* slot = stack->GetNextEmptyPlayerStackSlot();
        engine::GameObject* copy = PoolManager::Instance()->Spawn(Pools::Types::Brain, nullptr);
        if (!slot || !copy) return false;
        Brain* brain = copy->GetComponent<Brain>();
        brain->PutInSlot(slot->transform());
        slot->Brain = brain;
    }
    engine::Rigidbody* body = player.PlayerController()->Rigidbody();
    body->SetPosition(zone.transform().position());
    body->SetVelocity(glm::vec3(0.0f));
    return true;
}

void BM_SellFullStack(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    const std::filesystem::path saveDir =
        std::filesystem::temp_directory_path() / ("hh-sell-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(saveDir);
    engine::WorldOptions options;
    options.dataDir = HORDEHAUL_SOURCE_DATA_DIR;
    options.saveDir = saveDir.string();
    options.registerGameComponents = RegisterGameComponents;
    engine::World world(options);
    std::string error;
    if (!GameStarter::BootWorld(world, "", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    world.RunFrames(2);
    world.touch().InjectDown(0, {270, 200});
    world.RunFrames(1);
    world.touch().InjectUp(0);
    world.RunFrames(1);
    LevelReferences* level = LevelReferences::TryInstance();
    Player* player = level ? level->Player() : nullptr;
    SellPlaceCollision* zone = engine::FindObjectOfType<SellPlaceCollision>();
    PlayerStack* stack = player ? player->GetComponent<PlayerStack>() : nullptr;
    if (!stack || !zone || LevelManager::CurrentLevelState != LevelState::LevelStarted) {
        state.SkipWithError("level 1 did not start with a character, its stack and a sell zone");
        return;
    }
    // Layers enough for the hundred, however many slots a layer has.
    const PlayerUpgradeSettings& upgrades = *SaveManager::Instance()->SaveState.PlayerUpgradeSettings;
    const int layers = upgrades.MaxStackCapacities.at(static_cast<size_t>(upgrades.CurrentMaxStackCapacity)).StackCapacity;
    const int perLayer = std::max(1, static_cast<int>(stack->PlayerStackSlots().size()) / std::max(1, layers));
    stack->CreateStackSlotList((kBrains + perLayer - 1) / perLayer);
    world.RunFrames(1);
    GrowPool(Pools::Types::Brain, kBrains + 40);
    GrowPool(Pools::Types::CoinImage, kBrains + 20);
    if (!FillAndStand(*player, *zone)) {
        state.SkipWithError("the stack does not hold a hundred brains");
        return;
    }

    int sold = 0, before = stack->BrainCount();
    const int moneyBefore = SaveManager::Instance()->SaveState.MoneyAmount;
    std::vector<double> frames, cpuFrames;
    frames.reserve(static_cast<size_t>(state.max_iterations));
    cpuFrames.reserve(static_cast<size_t>(state.max_iterations));
    for (auto _ : state) {
        if (stack->BrainCount() == 0 && CoinsInFlight() == 0) {
            state.PauseTiming();
            FillAndStand(*player, *zone);
            before = stack->BrainCount();
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        const double cpu0 = ThreadCpuMs();
        world.RunFrames(1);
        cpuFrames.push_back(ThreadCpuMs() - cpu0);
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        sold += before - stack->BrainCount();
        before = stack->BrainCount();
    }
    // The slowest frame and the 99th percentile, by the clock and by this thread's own time,
    // which a busy machine's other work does not add to.
    auto report = [&](std::vector<double> sorted, const std::string& prefix) {
        std::sort(sorted.begin(), sorted.end());
        state.counters[prefix + "worst_ms"] = sorted.empty() ? 0.0 : sorted.back();
        state.counters[prefix + "p99_ms"] = sorted.empty() ? 0.0 : sorted[sorted.size() * 99 / 100];
        state.counters[prefix + "over_2ms"] =
            static_cast<double>(std::count_if(sorted.begin(), sorted.end(), [](double ms) { return ms > 2.0; }));
    };
    report(frames, "");
    report(cpuFrames, "cpu_");
    if (std::getenv("HH_SELL_BENCH_FRAMES"))
        for (size_t i = 0; i < frames.size(); ++i)
            if (frames[i] > 1.0) std::fprintf(stderr, "frame %zu: %.3f ms (%.3f ms of this thread)\n", i, frames[i], cpuFrames[i]);
    state.counters["brains_sold"] = sold;
    state.counters["money_credited"] = SaveManager::Instance()->SaveState.MoneyAmount - moneyBefore;
    engine::Log::SetEchoToStderr(true);
    std::filesystem::remove_all(saveDir);
}
// Five full sales: a hundred frames of sending, then the last coins' flight.
BENCHMARK(BM_SellFullStack)->Unit(benchmark::kMillisecond)->Iterations(1000);

}  // namespace
