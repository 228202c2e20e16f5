#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "app/Autoplay.h"
#include "engine/ui/Button.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/core/PlayStats.h"
#include "game/core/SaveManager.h"
#include "game/e2e/GameRun.h"
#include "game/player/Brain.h"
#include "game/player/Player.h"
#include "game/player/PlayerStack.h"
#include "game/player/PlayerStackSlot.h"
#include "game/ui/UiManagerSystem.h"
#include "game/weapons/PoolManager.h"
#include "game/zombies/ZombieContorller.h"

using namespace engine;
using Zanthe::UiSystem::UiManagerSystem;

namespace {

constexpr double kFiveMinutes = 300.0;

/// Lets the executable's bot play until it stops (its level ended and settled) or the
/// game time runs out. True if it stopped.
bool PlayWithBot(World& world, app::Autoplay& bot, double seconds) {
    while (world.secondsSimulated() < seconds) {
        if (!bot.Step(world)) return true;
        world.RunFrames(1);
    }
    return false;
}

}  // namespace

class ShippedCombat : public GameFixture {};

// The road of every kill on the shipped level 1, played by the bot as a player would: it
// wins within five minutes with kills and brains on its back, the stack shows them at the
// slots, and NEXT opens level 2 with every brain back in its pool.
TEST_F(ShippedCombat, TheBotWinsLevelOneAndNextGivesTheStackBackToThePool) {
    PlayStats::Current().Reset();
    Boot();
    app::Autoplay bot;
    ASSERT_TRUE(PlayWithBot(*world, bot, kFiveMinutes)) << "level 1 still runs after five minutes of play";
    ASSERT_EQ(bot.outcome(), "level 1 won");

    ZombieContorller* horde = LevelReferences::Instance()->ZombieContorller();
    const int kills = horde->StartCount() - static_cast<int>(horde->Zombies().size());
    EXPECT_GT(kills, horde->StartCount() * 9 / 10 - 1) << "the finish button shows only once few zombies are left";

    Player* player = LevelReferences::Instance()->Player();
    PlayerStack* stack = player->GetComponent<PlayerStack>();
    ASSERT_NE(stack, nullptr);
    ASSERT_GT(stack->BrainCount() + PlayStats::Current().BrainsSold, 0) << "the bot gathers brains";
    // The bot sells its stack before it finishes; two brains go back on it, so NEXT is seen
    // to give carried brains back as well as lying ones.
    for (int i = stack->BrainCount(); i < 2; ++i) {
        PlayerStackSlot* slot = stack->GetNextEmptyPlayerStackSlot();
        ASSERT_NE(slot, nullptr);
        Brain* brain = PoolManager::Instance()->Spawn(Pools::Types::Brain, nullptr)->GetComponent<Brain>();
        brain->PutInSlot(slot->transform());
        slot->Brain = brain;
    }
    int shown = 0;
    for (const auto& ref : stack->PlayerStackSlots()) {
        PlayerStackSlot* slot = ref.Get();
        if (!slot || !slot->Brain) continue;
        Brain* brain = slot->Brain.Get();
        ASSERT_TRUE(brain->gameObject().activeInHierarchy());
        EXPECT_LT(glm::length(brain->transform().position() - slot->transform().position()), 0.05f)
            << "a carried brain sits at its slot";
        ++shown;
    }
    EXPECT_EQ(shown, stack->BrainCount());
    // Slots fill in list order: the carried brains are the first ones.
    for (int i = 0; i < stack->BrainCount(); ++i) EXPECT_TRUE(stack->PlayerStackSlots()[i]->Brain) << "slot " << i;

    GameObject* success = UiManagerSystem::Instance()->GetTargetUiPanelObject(UiPanelType::SuccessPanel);
    ASSERT_TRUE(success && success->activeInHierarchy());
    Button* next = success->GetComponentInChildren<Button>();
    ASSERT_NE(next, nullptr);
    next->Press();
    world->RunFrames(2);
    EXPECT_EQ(world->scenes().activeScene().buildIndex(), 2);
    EXPECT_EQ(SaveManager::Instance()->SaveState.LastLevelIndex, 2);
    const PoolManager::ObjectPool* brains = PoolManager::Instance()->GetObjectPool(Pools::Types::Brain);
    ASSERT_NE(brains, nullptr);
    EXPECT_EQ(static_cast<int>(brains->passiveObjectsDictionary.size()), brains->CreatedInstances())
        << "every brain, carried or lying, is back in the pool";
    for (const auto& [id, copy] : brains->passiveObjectsDictionary) {
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform().parent(), &brains->pool->transform());
    }
    EXPECT_EQ(LevelReferences::Instance()->Player()->GetComponent<PlayerStack>()->BrainCount(), 0);
}

// The executable's bot reports in its own words, and a run is repeatable: the same seed
// gives the same summary, field for field.
TEST_F(ShippedCombat, TheBotsRunPrintsItsResultAndRepeatsWithTheSameSeed) {
    const std::string args = "--headless --autoplay --seed 7 --save-dir ";
    const std::string first = RunGame(args + (saveDir / "a").string(), /*withStderr=*/false).output;
    const std::string second = RunGame(args + (saveDir / "b").string(), /*withStderr=*/false).output;

    std::smatch won;
    ASSERT_TRUE(std::regex_search(first, won, std::regex(R"(autoplay: level 1 won at ([0-9.]+) s)"))) << first;
    EXPECT_LT(std::stod(won[1]), kFiveMinutes);
    const nlohmann::json summary = SummaryOf(first);
    ASSERT_TRUE(summary.is_object()) << first;
    EXPECT_EQ(summary["levelResult"], "won");
    EXPECT_GT(summary["kills"].get<int>(), 0);
    EXPECT_GT(summary["brainsCarried"].get<int>() + summary["brainsSold"].get<int>(), 0) << "carried or sold";
    EXPECT_GE(summary["stackSlots"].get<int>(), summary["brainsCarried"].get<int>());
    for (const char* field : {"brainsDropped", "inventory", "poolSizes", "zombiesAlive", "money", "openPanels"})
        EXPECT_TRUE(summary.contains(field)) << field;
    EXPECT_TRUE(summary["poolSizes"].contains("Brain"));

    // Everything but the profile's wall-clock timings must repeat.
    EXPECT_EQ(WithoutTimings(SummaryOf(second)), WithoutTimings(summary)) << "first run:\n" << first << "\nsecond run:\n" << second;
}
