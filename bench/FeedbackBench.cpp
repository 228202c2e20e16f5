#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "game/GameComponents.h"
#include "game/core/GameSettings.h"
#include "game/core/GameStarter.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/feedback/DamageNumbers.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieContorller.h"

// A whole headless frame of the shipped level 1, started, in which 200 hits land at once, with damage
// numbers on (arg 1) and off (arg 0): the difference is what the numbers cost a horde fight.
// The pool holds at most its cap of labels, so the cost stays flat however many hits land.

namespace {

void BM_DamageNumbersFrame(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    const std::filesystem::path saveDir =
        std::filesystem::temp_directory_path() / ("hh-feedback-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saveDir);
    engine::WorldOptions options;
    options.dataDir = HORDEHAUL_SOURCE_DATA_DIR;
    options.saveDir = saveDir.string();
    options.registerGameComponents = RegisterGameComponents;
    {
        engine::World world(options);
        std::string error;
        if (!GameStarter::BootWorld(world, "", error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        world.RunFrames(3);
        // After the boot: it restores the player's saved settings.
        GameSettings::Current().DamageNumbers = state.range(0) != 0;
        LevelManager::Instance()->InvokeOnLevelStarted();
        world.RunFrames(1);
        ZombieContorller* zombies = LevelReferences::Instance()->ZombieContorller();
        if (!zombies || zombies->Zombies().empty() || !DamageNumbers::Active()) {
            state.SkipWithError("level 1 has no zombies or the start scene no damage numbers");
            return;
        }
        int hit = 0;
        for (auto _ : state) {
            for (int i = 0; i < 200; ++i) {
                Zombie* z = zombies->Zombies()[static_cast<size_t>(hit++) % zombies->Zombies().size()].Get();
                DamageNumbers::Show(z->transform().position(), 10 + i);
            }
            world.RunFrames(1);
        }
        state.counters["labels"] = DamageNumbers::Active()->PooledCount();
    }
    GameSettings::Current() = GameSettings{};
    std::filesystem::remove_all(saveDir);
    engine::Log::SetEchoToStderr(true);
}
BENCHMARK(BM_DamageNumbersFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
