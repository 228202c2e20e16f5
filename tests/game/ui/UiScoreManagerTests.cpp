/*
 * Drives the money counter in a booted level and checks how earned money reaches it. The tests set
 * the money or the profit table in the live save record, send coins through the score manager and
 * step frames until they land. The outcome is then read back from the record, the counter's text,
 * the coin pool, the log and the play statistics. BootToLevel has to run first, because the
 * fixture's pointers are null until then.
 */
#include <climits>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSound.h"
#include "game/core/DataFault.h"
#include "game/core/PlayStats.h"
#include "game/core/SaveManager.h"
#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiScoreManager.h"
#include "game/weapons/PoolManager.h"

using namespace engine;
using Zanthe::UiSystem::UiManagerSystem;
using Zanthe::UiSystem::UiScoreManager;

namespace {

constexpr const char* kSaved = "The game session saved successfully";

/// The shipped money counter on the shipped UI root, in level 1.
class MoneyCounter : public GameFixture {
protected:
    // Fetches both pointers anew on each call, which the test that boots twice relies on. The
    // statistics are reset last, so the totals a test checks count from this point.
    void BootToLevel() {
        Boot();
        world->RunFrames(2);
        counter = UiManagerSystem::Instance()->UiScoreManager();
        ASSERT_NE(counter, nullptr);
        Transform* t = UiManagerSystem::Instance()->transform().Find("ScorePanel/MoneyBackground/MoneyText");
        ASSERT_NE(t, nullptr);
        text = t->gameObject().GetComponent<Text>();
        PlayStats::Current().Reset();
    }
    SaveState& State() const { return SaveManager::Instance()->SaveState; }
    // Writes one entry of the live profit table. The at() call throws for a level outside the
    // table instead of writing past its end.
    void SetProfitOfLevel(int level, int profit) {
        State().PlayerUpgradeSettings->MaxProfit.at(static_cast<size_t>(level)).MaxProfit = profit;
    }
    // Counts the coins in use as those ever created less those resting in the pool: 10 created
    // with 7 resting gives 3 out.
    int CoinsOut() const {
        const PoolManager::ObjectPool* coins = PoolManager::Instance()->GetObjectPool(Pools::Types::CoinImage);
        return coins->CreatedInstances() - static_cast<int>(coins->passiveObjectsDictionary.size());
    }
    /// Runs `seconds` of frames; returns the counter's text after every frame in which it changed,
    /// with the frame's time since the call.
    struct Step {
        std::string text;
        float seconds;
    };
    // Steps one frame at a time, taking 60 frames as a second, so a change seen after frame 54 is
    // recorded at 0.9 s. Two payments within one frame would show as a single step.
    std::vector<Step> WatchCounter(float seconds) {
        std::vector<Step> steps;
        std::string last = text->text();
        for (int f = 1; f <= static_cast<int>(seconds * 60); ++f) {
            world->RunFrames(1);
            // The assignment inside the braces both fills the step and moves `last` on, so the
            // next frame is compared with this text.
            if (text->text() != last) steps.push_back({last = text->text(), f / 60.0f});
        }
        return steps;
    }

    UiScoreManager* counter = nullptr;
    Text* text = nullptr;
};

TEST_F(MoneyCounter, ShowsTheSavedMoneyFromTheStartAndEveryAmountAsPlainDigits) {
    BootToLevel();
    State().MoneyAmount = 4321;
    // The second boot takes its money from the store, so the amount has to be saved first. The
    // counter must then show it without any call to SetScoreText.
    SaveManager::Instance()->Save();
    BootToLevel();  // the next run of the program
    EXPECT_EQ(text->text(), "4321");
    for (auto [value, shown] : {std::pair{0, "0"}, std::pair{-7, "-7"}, std::pair{1000000, "1000000"},
                                std::pair{INT_MAX, "2147483647"}}) {
        counter->SetScoreText(value);
        EXPECT_EQ(text->text(), shown);
    }
}

TEST_F(MoneyCounter, TheLargestAmountFitsItsBoxLegiblyIn540By960) {
    BootToLevel();
    // The pixel limits below hold for this screen width only.
    ASSERT_EQ(world->options().screenWidth, 540);
    counter->SetScoreText(INT_MAX);
    // Lays the new text out at once, so the measurements below need no frame to run.
    Canvas::ForceUpdateCanvases();
    const RectTransform* box = text->gameObject().GetComponent<RectTransform>();
    EXPECT_LE(text->preferredWidth(), box->rect().size().x) << "no digit spills out";
    // Font size times the canvas's vertical scale gives pixels: size 24 at scale 0.5 would just
    // reach 12.
    EXPECT_GE(text->ResolvedFontSize() * box->screenScale().y, 12.0f) << "pixels high on a 540 x 960 screen";
    const UiRect onScreen = box->screenRect();
    EXPECT_GE(onScreen.min.x, 0.0f);
    EXPECT_LE(onScreen.max.x, 540.0f);
}

TEST_F(MoneyCounter, EachBrainCoinPaysTheProfitWhenItLandsAndSavesEachTime) {
    BootToLevel();
    State().MoneyAmount = 100;
    counter->SetScoreText(100);
    // Set on the level in force, so each coin is worth 5 and the counter should go from 100 to
    // 105, 110 and 115.
    SetProfitOfLevel(State().PlayerUpgradeSettings->CurrentMaxProfitLevel, 5);
    log.Clear();
    for (int i = 0; i < 3; ++i) {
        counter->SendOneCoinImageToMoneyScoreImage({0.0f, 1.0f, -22.0f});
        world->RunFrames(1);
    }
    EXPECT_EQ(CoinsOut(), 3);
    // 1.3 s outlasts the longest flight of 1.1 s, so all three coins land while the counter is
    // watched.
    const std::vector<Step> steps = WatchCounter(1.3f);
    ASSERT_EQ(steps.size(), 3u) << "one step per coin";
    std::vector<std::string> shown;
    for (const Step& s : steps) {
        shown.push_back(s.text);
        // Three frames ran between sending the first coin and starting the watch, so a flight of
        // 0.8 s may read as only 0.75 s.
        EXPECT_GE(s.seconds, 0.8f - 3 / 60.0f) << "a flight lasts 0.8 to 1.1 s";
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"105", "110", "115"}));
    EXPECT_EQ(State().MoneyAmount, 115);
    EXPECT_EQ(log.Count(kSaved), 3);
    EXPECT_EQ(CoinsOut(), 0) << "every coin went back to the pool";
    EXPECT_EQ(PlayStats::Current().TotalEarned, 15);
    EXPECT_EQ(PlayStats::Current().BrainsSold, 3);
    EXPECT_GE(GameSound::StartCount(SoundEvent::CoinLanded), 1) << "a landing coin is heard";
}

// The profit is looked up at the landing, not at the send: the coin leaves at a profit of 5 and
// pays 9.
TEST_F(MoneyCounter, AProfitUpgradeBoughtWhileTheCoinFliesPaysTheNewProfit) {
    BootToLevel();
    PlayerUpgradeSettings& upgrades = *State().PlayerUpgradeSettings;
    ASSERT_GE(upgrades.MaxProfit.size(), 2u);
    upgrades.CurrentMaxProfitLevel = 0;
    SetProfitOfLevel(0, 5);
    SetProfitOfLevel(1, 9);
    State().MoneyAmount = 0;
    counter->SendOneCoinImageToMoneyScoreImage({0.0f, 1.0f, -22.0f});
    // 20 frames are 0.33 s, well before the earliest landing at 0.8 s. The 60 after the upgrade
    // bring the flight to 1.33 s, past the latest.
    world->RunFrames(20);
    upgrades.CurrentMaxProfitLevel = 1;
    world->RunFrames(60);
    EXPECT_EQ(State().MoneyAmount, 9);
}

// Coins are counted from 0 here, so coin nine is the last of the ten. The whole price arrives with
// it, and the other nine add nothing.
TEST_F(MoneyCounter, AWeaponSaleBurstsTenCoinsUpAndRightAndPaysOnceWhenCoinNineLands) {
    BootToLevel();
    State().MoneyAmount = 100;
    counter->SetScoreText(100);
    log.Clear();
    const glm::vec3 row{60.0f, 300.0f, 0.0f};
    counter->SendMultipleCoinImagesToMoneyScoreImage(row, 40);
    EXPECT_EQ(CoinsOut(), 10);

    // During the burst (at least 0.35 s) every coin stays inside the scatter box.
    std::vector<GameObject*> coins;
    for (Transform* child : UiManagerSystem::Instance()->transform().children())
        if (child->gameObject().name() == "CoinImage" && child->gameObject().activeSelf()) coins.push_back(&child->gameObject());
    ASSERT_EQ(coins.size(), 10u);
    Canvas::ForceUpdateCanvases();
    const RectTransform* icon = UiManagerSystem::Instance()->transform().Find("ScorePanel/MoneyBackground/Coin")->gameObject().GetComponent<RectTransform>();
    EXPECT_EQ(coins[0]->GetComponent<RectTransform>()->screenScale(), icon->screenScale())
        << "a coin is drawn at the canvas's scale like the icon it flies into, whatever the pool's";
    // 20 frames are 0.33 s, just short of the shortest burst, so no coin has yet left for the
    // counter. The box runs from 60 to under 560 across and from 300 to under 800 up.
    for (int f = 0; f < 20; ++f) {
        world->RunFrames(1);
        for (GameObject* coin : coins) {
            const glm::vec3 p = coin->transform().position();
            EXPECT_TRUE(p.x >= row.x && p.x < row.x + 500 && p.y >= row.y && p.y < row.y + 500) << p.x << ", " << p.y;
        }
    }

    const std::vector<Step> steps = WatchCounter(1.8f);
    ASSERT_EQ(steps.size(), 1u) << "the price lands in one step";
    EXPECT_EQ(steps[0].text, "140");
    // The watch began after the 20 burst frames, so their time is added back: a step read at 1.0 s
    // means payment 1.33 s after the sale.
    const float paidAt = steps[0].seconds + 20 / 60.0f;
    EXPECT_GE(paidAt, 1.15f - 1 / 60.0f);
    EXPECT_LE(paidAt, 1.6f + 2 / 60.0f);
    EXPECT_EQ(log.Count(kSaved), 1);
    EXPECT_EQ(CoinsOut(), 0);
    EXPECT_EQ(PlayStats::Current().TotalEarned, 40);
    EXPECT_EQ(PlayStats::Current().BrainsSold, 0) << "a weapon is no brain";
}

TEST_F(MoneyCounter, CreditsStopAtTheLargestAmountInsteadOfWrapping) {
    BootToLevel();
    // Leaves room for just 2 more. Whichever payment lands first adds 2 and the other adds
    // nothing, so the order of landing does not matter.
    State().MoneyAmount = INT_MAX - 2;
    SetProfitOfLevel(State().PlayerUpgradeSettings->CurrentMaxProfitLevel, 5);
    counter->SendOneCoinImageToMoneyScoreImage({0.0f, 1.0f, -22.0f});
    counter->SendMultipleCoinImagesToMoneyScoreImage({60.0f, 300.0f, 0.0f}, 1000);
    // Two seconds outlast both the single coin's flight and the sale's last coin.
    world->RunFrames(120);
    EXPECT_EQ(State().MoneyAmount, INT_MAX);
    EXPECT_EQ(text->text(), "2147483647");
    EXPECT_EQ(PlayStats::Current().TotalEarned, 2) << "only what was added counts as earned";
}

TEST_F(MoneyCounter, WithoutCoinPicturesASalePaysAtOnceAndSaysSoOnce) {
    BootToLevel();
    // Drops faults reported earlier, so the missing pool is reported afresh here.
    DataFault::Forget();
    auto& pools = PoolManager::Instance()->pools;
    std::erase_if(pools, [](const PoolManager::ObjectPool& p) { return p.poolType == Pools::Types::CoinImage; });
    State().MoneyAmount = 10;
    SetProfitOfLevel(State().PlayerUpgradeSettings->CurrentMaxProfitLevel, 5);
    counter->SendOneCoinImageToMoneyScoreImage({0.0f, 1.0f, -22.0f});
    counter->SendMultipleCoinImagesToMoneyScoreImage({60.0f, 300.0f, 0.0f}, 40);
    // No frame has run since the two calls, so both paid at once: 10 + 5 + 40 = 55.
    EXPECT_EQ(State().MoneyAmount, 55) << "nothing earned is lost for want of a picture";
    EXPECT_EQ(text->text(), "55");
    EXPECT_EQ(log.Count("no CoinImage pool"), 1);
}

}  // namespace
