#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "engine/anim/Animator.h"
#include "engine/input/TouchInput.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/e2e/GameRun.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieContorller.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

class Determinism : public GameFixture {};

// A bot's session played twice with one seed ends the same, records the same fingers, and
// its recording replayed ends the same again: a player's bug report can be replayed.
TEST_F(Determinism, ASessionRepeatsWithItsSeedAndItsRecording) {
    fs::create_directories(saveDir);
    const std::string common = " --headless --frames 1200 --summary --seed 5";
    auto run = [&](const std::string& name, const std::string& args) {
        return SummaryOf(RunGame(args + common + " --save-dir " + (saveDir / name).string(), /*withStderr=*/false).output);
    };
    const json first = run("first", "--autoplay --record " + (saveDir / "first.json").string());
    const json second = run("second", "--autoplay --record " + (saveDir / "second.json").string());
    const json replayed = run("replayed", "--input " + (saveDir / "first.json").string());
    ASSERT_TRUE(first.is_object());
    EXPECT_EQ(first["frames"], 1200);
    EXPECT_EQ(WithoutTimings(second), WithoutTimings(first));
    EXPECT_EQ(Bytes(saveDir / "second.json"), Bytes(saveDir / "first.json"));
    EXPECT_EQ(WithoutTimings(replayed), WithoutTimings(first));

    // Where the frames' time went, stage by stage.
    ASSERT_TRUE(first.contains("profile"));
    EXPECT_EQ(first["profile"]["frames"], 1200);
    for (const char* stage : {"physics", "navigation", "animators", "sceneDispatch", "tweens", "drawing"}) {
        SCOPED_TRACE(stage);
        ASSERT_TRUE(first["profile"].contains(stage));
        for (const char* figure : {"totalMs", "meanMs", "worstMs"}) EXPECT_TRUE(first["profile"][stage][figure].is_number());
    }
    EXPECT_GT(first["profile"]["physics"]["totalMs"].get<double>(), 0.0);
}

namespace {

/// The frame, counted from the level's start, at which each zombie of level 1 begins
/// to walk, in the zombie list's order.
std::vector<int> WalkStartFrames(std::unique_ptr<engine::World>& world) {
    world->RunFrames(2);
    world->touch().InjectDown(0, {270, 200});
    world->RunFrames(1);
    world->touch().InjectUp(0);
    EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelStarted);
    std::vector<engine::Animator*> animators;
    for (const auto& ref : LevelReferences::Instance()->ZombieContorller()->Zombies())
        if (Zombie* zombie = ref.Get()) animators.push_back(zombie->GetComponentInChildren<engine::Animator>());
    std::vector<int> frames(animators.size(), -1);
    for (int frame = 0; frame < 60; ++frame) {
        world->RunFrames(1);
        for (size_t i = 0; i < animators.size(); ++i)
            if (frames[i] < 0 && animators[i] && animators[i]->IsInState(0, "Walk")) frames[i] = frame;
    }
    return frames;
}

}  // namespace

// The seed is what sets the zombies out of step: the same seed starts every zombie on the
// same frame again, another seed starts them on others.
TEST_F(Determinism, TheSeedDecidesWhenEachZombieStartsToWalk) {
    std::vector<std::vector<int>> runs;
    for (uint32_t s : {1u, 1u, 2u}) {
        seed = s;
        Boot();
        runs.push_back(WalkStartFrames(world));
    }
    ASSERT_GE(runs[0].size(), 10u);
    for (int frame : runs[0]) EXPECT_GE(frame, 0) << "every zombie walks within 0.8 s of the start";
    EXPECT_EQ(runs[1], runs[0]);
    EXPECT_NE(runs[2], runs[0]);
    EXPECT_GT(std::set<int>(runs[0].begin(), runs[0].end()).size(), 3u) << "the horde does not set off as one";
}
