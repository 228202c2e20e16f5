/*
 * Plays short stretches of a booted level and compares the on-screen texts with what was done in
 * it: hits, brain sales, simulated seconds. The scene tests run on the FeedbackLevel fixture,
 * whose alias gives the suite its own name. Kills come from Hit, sales go straight into
 * PlayStats::Current(), and the end panels show both beside the play time. A final test without a
 * level feeds figures to the formatter directly.
 */
#include "FeedbackLevel.h"
#include "engine/anim/Animator.h"
#include "game/feedback/UiLevelStats.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"

using namespace engine;

using LevelReadout = FeedbackLevel;

TEST_F(LevelReadout, TheZombieCountFollowsEveryKill) {
    BootToLevel();
    const int start = static_cast<int>(Zombies().size());
    ASSERT_GT(start, 2);
    EXPECT_EQ(UiText("GamePanel/ZombiesLeft"), "ZOMBIES LEFT " + std::to_string(start));
    StartLevel();
    Hit(ZombieAt(0), 1);
    world->RunFrames(1);
    EXPECT_EQ(UiText("GamePanel/ZombiesLeft"), "ZOMBIES LEFT " + std::to_string(start)) << "a wound is no kill";
    Hit(ZombieAt(0), 100000);
    // Index 0 must name another living zombie once the first has died, since the count below has
    // to fall by two.
    Hit(ZombieAt(0), 100000);
    world->RunFrames(1);
    EXPECT_EQ(UiText("GamePanel/ZombiesLeft"), "ZOMBIES LEFT " + std::to_string(start - 2));
}

TEST_F(LevelReadout, TheSuccessPanelCountsThisLevelsKillsSalesAndPlayTime) {
    BootToLevel();
    PlayStats::Current().BrainSold();  // sold in an earlier level of this run
    StartLevel();
    for (int i = 0; i < 3; ++i) Hit(ZombieAt(0), 100000);
    for (int i = 0; i < 7; ++i) PlayStats::Current().BrainSold();
    RunSeconds(4.0f);
    ui->FinishLevel();
    ui->FinishLevel();  // a second press changes nothing
    EXPECT_EQ(UiText("SuccessPanel/Stats"), "KILLS 3\nBRAINS SOLD 7\nTIME 0:04");
    EXPECT_TRUE(UiObject("SuccessPanel")->activeSelf());
}

TEST_F(LevelReadout, DeathPlaysThePoseAndTheFailPanelStillOpensHalfASecondLaterWithTheFigures) {
    BootToLevel();
    StartLevel();
    Hit(ZombieAt(0), 100000);
    RunSeconds(2.0f);
    Player* player = LevelReferences::Instance()->Player();
    Animator* animator = player->gameObject().GetComponentInChildren<Animator>();
    ASSERT_NE(animator, nullptr);
    player->PlayerHealth()->SetPlayerHealth(0);
    // The two waits bracket the half second: the panel is still closed at 0.45 s and open at 0.55
    // s.
    RunSeconds(0.45f);
    EXPECT_TRUE(animator->IsInState(0, "Death"));
    EXPECT_FALSE(UiObject("FailPanel")->activeSelf());
    const Transform* model = player->transform().Find("Model");
    ASSERT_NE(model, nullptr);
    float pitch = model->localEulerAngles().x;
    // Brings an angle from the 0 to 360 range to a signed one, so 290 reads as -70 and passes the
    // check for a backward fall.
    if (pitch > 180.0f) pitch -= 360.0f;
    EXPECT_LT(pitch, -55.0f) << "falling on its back";
    for (int layer = 1; layer < animator->layerCount(); ++layer)
        EXPECT_EQ(animator->GetLayerWeight(layer), 0.0f) << "no swing on top of the fall, layer " << layer;
    RunSeconds(0.1f);
    EXPECT_TRUE(UiObject("FailPanel")->activeSelf());
    EXPECT_EQ(UiText("FailPanel/Stats"), "KILLS 1\nBRAINS SOLD 0\nTIME 0:02");
}

TEST_F(LevelReadout, ARestartedLevelCountsFromItsOwnStart) {
    BootToLevel();
    StartLevel();
    Hit(ZombieAt(0), 100000);
    PlayStats::Current().BrainSold();
    ui->FinishLevel();
    LevelManager::Instance()->OpenTheSameLevel();
    world->RunFrames(3);
    StartLevel();
    RunSeconds(3.0f);
    ui->FinishLevel();
    EXPECT_EQ(UiText("SuccessPanel/Stats"), "KILLS 0\nBRAINS SOLD 0\nTIME 0:03");
}

TEST(LevelStatsFormat, TimeReadsMinutesAndSeconds) {
    struct Case {
        float seconds;
        const char* time;
    };
    // Part seconds are cut, not rounded (59.99 gives 0:59), minutes run past an hour (3600 gives
    // 60:00), and a negative time reads as zero.
    for (Case c : {Case{0.0f, "0:00"}, Case{59.99f, "0:59"}, Case{65.0f, "1:05"}, Case{3600.0f, "60:00"}, Case{-1.0f, "0:00"}}) {
        const std::string text = UiLevelStats::Format({2, 9, c.seconds});
        EXPECT_EQ(text, std::string("KILLS 2\nBRAINS SOLD 9\nTIME ") + c.time) << c.seconds;
    }
}
