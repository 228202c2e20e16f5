/*
 * Checks the damage numbers that rise over zombies when they are hit: their text, place and
 * lifetime, the fixed pool of labels behind them and the setting that turns them off. Each test
 * boots the level, lowers a zombie's health through Hit and reads the result from the label texts
 * and from the live and pooled counts. Time moves only when frames are run, so a number stays put
 * until the test lets it rise and expire.
 */
#include <algorithm>

#include "FeedbackLevel.h"
#include "engine/render/Camera.h"
#include "game/feedback/DamageNumbers.h"

using namespace engine;

namespace {

class DamageNumbersTest : public FeedbackLevel {
protected:
    /// The numbers showing now, as their labels read.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (Text* text : numbers->gameObject().GetComponentsInChildren<Text>())
            if (text->gameObject().name() == "Value") shown.push_back(text->text());
        return shown;
    }
    // Has to come first in each test, since `numbers` is null until the level is up.
    void SetUpLevel() {
        BootToLevel();
        StartLevel();
        numbers = DamageNumbers::Active();
        ASSERT_NE(numbers, nullptr) << "the start scene keeps one for every level";
    }
    DamageNumbers* numbers = nullptr;
};

}  // namespace

TEST_F(DamageNumbersTest, AHitShowsItsDamageAboveTheZombieRisingAndThenGone) {
    SetUpLevel();
    ZombieHealth& zombie = ZombieAt(0);
    const int before = zombie.Health;
    Hit(zombie, 25);
    EXPECT_EQ(Shown(), std::vector<std::string>{"25"});
    ASSERT_EQ(numbers->LiveCount(), 1);

    Transform* label = nullptr;
    // Just one number is live here, so the active child found is the label of this hit.
    for (Transform* child : numbers->transform().children())
        if (child->gameObject().activeSelf()) label = child;
    ASSERT_NE(label, nullptr);
    const glm::vec3 body = zombie.transform().position();
    const float startHeight = label->position().y;
    EXPECT_NEAR(label->position().x, body.x, 0.01f);
    EXPECT_GT(startHeight, body.y + 1.0f) << "over the zombie's head";
    // After 0.3 s the number must still be climbing, and after 0.8 s in all it must be gone.
    RunSeconds(0.3f);
    EXPECT_GT(label->position().y, startHeight + 0.3f) << "it rises";
    RunSeconds(0.5f);
    EXPECT_EQ(numbers->LiveCount(), 0);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(zombie.Health, before - 25) << "showing the number changed nothing of the hit";
}

TEST_F(DamageNumbersTest, TheKillingHitShowsItsWholeDamageAndADeadZombieShowsNoMore) {
    SetUpLevel();
    ZombieHealth& zombie = ZombieAt(0);
    const int health = zombie.Health;
    // With 100 health, for example, the label must read 600, not the 100 that were left to lose.
    Hit(zombie, health + 500);  // overkill
    EXPECT_EQ(Shown(), std::vector<std::string>{std::to_string(health + 500)});
    // The zombie is already dead, so neither this change nor the next one, which changes nothing,
    // may add a second label.
    zombie.SetHealth(-10, [] {});  // a late hit on the body
    zombie.SetHealth(zombie.Health, [] {});
    EXPECT_EQ(numbers->LiveCount(), 1);
}

TEST_F(DamageNumbersTest, AHordeOfHitsReusesTheSamePoolOfLabels) {
    SetUpLevel();
    // The rounds deal 1, 2 and 3 damage, so a label's text tells which round it came from.
    for (int round = 0; round < 3; ++round)
        for (size_t i = 0; i < Zombies().size(); ++i) Hit(ZombieAt(i), 1 + round);
    // Guards the test itself: with 24 hits or fewer the cap would never be put to work.
    ASSERT_GT(Zombies().size() * 3, 24u);
    EXPECT_EQ(numbers->PooledCount(), 24) << "no more labels than the cap, however many hits";
    EXPECT_EQ(numbers->LiveCount(), 24);
    const std::vector<std::string> shown = Shown();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "3"), 24) << "the newest hits took the oldest labels";
    // After a second the old numbers have expired, and the next hit must take a label from the
    // pool instead of adding a 25th.
    RunSeconds(1.0f);
    Hit(ZombieAt(0), 7);
    EXPECT_EQ(numbers->PooledCount(), 24);
    EXPECT_EQ(Shown(), std::vector<std::string>{"7"});
}

TEST_F(DamageNumbersTest, TurnedOffInTheSettingsNoNumberShowsAndLiveOnesLeave) {
    SetUpLevel();
    Hit(ZombieAt(0), 5);
    ASSERT_EQ(numbers->LiveCount(), 1);
    GameSettings::Current().DamageNumbers = false;
    // One frame is enough for the live number to leave, well before it would have expired by
    // itself.
    world->RunFrames(1);
    EXPECT_EQ(numbers->LiveCount(), 0);
    Hit(ZombieAt(1), 5);
    EXPECT_EQ(numbers->LiveCount(), 0);
    EXPECT_TRUE(Shown().empty());
}
