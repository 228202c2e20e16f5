/*
 * Checks that setting the total score also sets the saved money, and that the level score restarts
 * when a level is opened. The tests boot the game on a prepared amount, change the score through
 * ScoreManager, and read the result back from SaveManager, the on-screen counter and the log.
 */
#include "GameFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"
#include "game/core/ScoreManager.h"
#include "game/ui/UiManagerSystem.h"

using Zanthe::ScoreSystem::ScoreManager;
using Zanthe::UiSystem::UiManagerSystem;

namespace {

class Score : public GameFixture {
protected:
    // The first boot provides a record to save the amount into; the second starts the game on that
    // record, because the total is taken from the money at start.
    void BootWithMoney(int money) {
        Boot();
        world->RunFrames(2);
        SaveManager::Instance()->SaveState.MoneyAmount = money;
        SaveManager::Instance()->Save();
        Boot();
        world->RunFrames(2);
        score = ScoreManager::TryInstance();
        ASSERT_NE(score, nullptr);
    }
    int Money() const { return SaveManager::Instance()->SaveState.MoneyAmount; }
    std::string Counter() const {
        return UiManagerSystem::Instance()->transform().Find("ScorePanel/MoneyBackground/MoneyText")->gameObject().GetComponent<engine::Text>()->text();
    }

    ScoreManager* score = nullptr;
};

TEST_F(Score, TheTotalIsTheMoneyAtStartAndSetTotalScoreSetsShowsAndSavesTheMoney) {
    BootWithMoney(250);
    EXPECT_EQ(score->TotalScore(), 250);
    SaveManager::Instance()->SaveState.MoneyAmount = 300;  // a sale: the total is read once, at start
    EXPECT_EQ(score->TotalScore(), 250);

    struct Case {
        int target, money;
    };
    for (Case c : {Case{0, 0}, Case{75, 75}, Case{-10, 0}}) {
        SCOPED_TRACE(c.target);
        // Clearing first makes the count below cover this one SetTotalScore call, which must save
        // exactly once.
        log.Clear();
        score->SetTotalScore(c.target);
        EXPECT_EQ(score->TotalScore(), c.money);
        EXPECT_EQ(Money(), c.money) << "money never goes below 0";
        EXPECT_EQ(Counter(), std::to_string(c.money));
        EXPECT_EQ(log.Count("The game session saved successfully"), 1);
    }
    ASSERT_TRUE(score->gameObject().functions().Call("SetTotalScore", {engine::CallArgument::Kind::Number, 12.0f, "", {}}));
    EXPECT_EQ(Money(), 12) << "bound by name for designer controls";

    // Another boot shows that the 12 comes from the stored record and not from memory.
    Boot();
    world->RunFrames(2);
    EXPECT_EQ(SaveManager::Instance()->SaveState.MoneyAmount, 12) << "saved";
}

TEST_F(Score, EveryLevelThatOpensStartsItsScoreAtZero) {
    BootWithMoney(0);
    score->SetLevelScore(40);
    EXPECT_EQ(score->LevelScore(), 40);
    LevelManager::Instance()->OpenTheSameLevel();
    // Read before another frame runs: the opening call itself must reset the score.
    EXPECT_EQ(score->LevelScore(), 0);
    world->RunFrames(2);
    score->SetLevelScore(7);
    LevelManager::Instance()->OpenNextLevelScene();
    EXPECT_EQ(score->LevelScore(), 0);
}

}  // namespace
