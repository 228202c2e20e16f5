#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "SavedProgress.h"
#include "app/Autoplay.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/core/PlayStats.h"
#include "game/core/SaveManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/places/PlaceCollision.h"
#include "game/places/PlaceSeller.h"
#include "game/places/SellPlaceCollision.h"
#include "game/player/Brain.h"
#include "game/player/Player.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStack.h"
#include "game/player/PlayerStackSlot.h"
#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiSellSlot.h"
#include "game/weapons/PoolManager.h"
#include "game/weapons/Weapon.h"

using namespace engine;
using Zanthe::UiSystem::UiManagerSystem;

namespace {

/// Whether some text of the money panel reads `amount`.
bool CounterShows(int amount) {
    GameObject* panel = UiManagerSystem::Instance()->GetTargetUiPanelObject(UiPanelType::ScorePanel);
    if (!panel) return false;
    for (Text* text : panel->GetComponentsInChildren<Text>(true))
        if (text->text() == std::to_string(amount)) return true;
    return false;
}

int Profit() {
    const PlayerUpgradeSettings& u = *SaveManager::Instance()->SaveState.PlayerUpgradeSettings;
    return u.MaxProfit.at(static_cast<size_t>(u.CurrentMaxProfitLevel)).MaxProfit;
}

/// The coins resting in their pool, by instance id.
std::set<int> RestingCoins() {
    std::set<int> ids;
    if (const PoolManager::ObjectPool* coins = PoolManager::Instance()->GetObjectPool(Pools::Types::CoinImage))
        for (const auto& [id, copy] : coins->passiveObjectsDictionary) ids.insert(id);
    return ids;
}

}  // namespace

class ShippedEconomy : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PlayStats::Current().Reset();
    }

    /// Level 1 open and started by a first touch.
    void StartLevelOne() {
        Boot();
        world->RunFrames(2);
        world->touch().InjectDown(0, {270, 200});
        world->RunFrames(1);
        world->touch().InjectUp(0);
        world->RunFrames(1);
        ASSERT_EQ(LevelManager::CurrentLevelState, LevelState::LevelStarted);
    }

    Player& ThePlayer() { return *LevelReferences::Instance()->Player(); }

    /// `count` brains from the pool onto the character's stack, as pickups would put them.
    void CarryBrains(int count) {
        PlayerStack* stack = ThePlayer().GetComponent<PlayerStack>();
        for (int i = 0; i < count; ++i) {
            PlayerStackSlot* slot = stack->GetNextEmptyPlayerStackSlot();
            ASSERT_NE(slot, nullptr) << "the stack holds fewer than " << count;
            Brain* brain = PoolManager::Instance()->Spawn(Pools::Types::Brain, nullptr)->GetComponent<Brain>();
            brain->PutInSlot(slot->transform());
            slot->Brain = brain;
        }
    }

    /// The character put down, at rest, in the middle of the level's sell zone.
    void StandInSellZone() {
        SellPlaceCollision* zone = FindObjectOfType<SellPlaceCollision>();
        ASSERT_NE(zone, nullptr) << "level 1 has a sell zone";
        Rigidbody* body = ThePlayer().PlayerController()->Rigidbody();
        body->SetPosition(zone->transform().position());
        body->SetVelocity(glm::vec3(0.0f));
    }
};

// The bot plays level 1 through: it sells, earns, buys at least one upgrade, and wins; the
// money is what it earned less what it spent. The next start of the program (the same save
// folder) comes back with the same money, every upgrade level, the level and the weapons,
// and the counter shows that money.
TEST_F(ShippedEconomy, TheBotEarnsAndBuysAndARestartKeepsItAll) {
    Boot();
    app::Autoplay bot;
    while (world->secondsSimulated() < 300.0 && bot.Step(*world)) world->RunFrames(1);
    ASSERT_EQ(bot.outcome(), "level 1 won");
    const PlayStats& stats = PlayStats::Current();
    EXPECT_GT(stats.BrainsSold, 0);
    EXPECT_GT(stats.TotalEarned, 0);
    ASSERT_FALSE(stats.UpgradesBought.empty()) << "earned " << stats.TotalEarned;
    EXPECT_GT(stats.TotalSpent, 0);
    const SavedProgress played = ReadProgress();
    EXPECT_EQ(played.money, stats.TotalEarned - stats.TotalSpent) << "the money starts at 0";
    EXPECT_NE(played.upgradeLevels, std::vector<int>(played.upgradeLevels.size(), 0));

    Boot();
    world->RunFrames(2);
    EXPECT_EQ(ReadProgress(), played);
    EXPECT_TRUE(CounterShows(played.money));
}

// Three brains sold: the stack empties top first while the money stays put; then each coin
// that lands in the counter pays the profit, in the frame it lands, and nothing else does.
TEST_F(ShippedEconomy, ABrainSaleCreditsTheProfitWhenItsCoinLands) {
    StartLevelOne();
    CarryBrains(3);
    const int start = SaveManager::Instance()->SaveState.MoneyAmount;
    const int profit = Profit();
    ASSERT_GT(profit, 0);
    StandInSellZone();

    std::set<int> resting = RestingCoins();
    int money = start;
    int landed = 0;
    for (int frame = 0; frame < 180 && landed < 3; ++frame) {
        world->RunFrames(1);
        const std::set<int> now = RestingCoins();
        int arrived = 0;
        for (int id : now) arrived += resting.count(id) ? 0 : 1;
        const int credited = SaveManager::Instance()->SaveState.MoneyAmount;
        EXPECT_EQ(credited - money, arrived * profit) << "frame " << frame;
        money = credited;
        landed += arrived;
        resting = now;
    }
    EXPECT_EQ(landed, 3);
    EXPECT_EQ(ThePlayer().GetComponent<PlayerStack>()->BrainCount(), 0);
    EXPECT_EQ(money, start + 3 * profit);
    EXPECT_TRUE(CounterShows(money));
    EXPECT_EQ(PlayStats::Current().BrainsSold, 3);
    EXPECT_EQ(PlayStats::Current().TotalEarned, 3 * profit);
}

// A weapon sold on the seller's screen, by a tap on its row's button: the weapon leaves the
// inventory at once, ten coins burst from the row, and the money stays put until the tenth
// lands, 1.15 to 1.6 s after the tap, when it rises by the price in one step.
TEST_F(ShippedEconomy, AWeaponSaleCreditsThePriceWhenTheTenthCoinLands) {
    StartLevelOne();
    SaveState& record = SaveManager::Instance()->SaveState;
    for (const auto& slot : record.Inventory->InventorySlots)
        if (slot && !slot->IsSlotFull) {
            slot->Weapon = std::make_shared<WeaponSolo>(WeaponType::Saw);
            slot->IsSlotFull = true;
            break;
        }
    PlaceSeller* seller = FindObjectOfType<PlaceSeller>();
    ASSERT_TRUE(seller && seller->PlaceCollision()) << "level 1 has a seller";
    Rigidbody* body = ThePlayer().PlayerController()->Rigidbody();
    body->SetPosition(seller->PlaceCollision()->transform().position());
    body->SetVelocity(glm::vec3(0.0f));
    world->RunFrames(3);
    GameObject* screen = UiManagerSystem::Instance()->GetTargetUiPanelObject(UiPanelType::PlaceSellerPanel);
    ASSERT_TRUE(screen && screen->activeInHierarchy()) << "standing on the seller opens its screen";
    UiSellSlot* row = nullptr;
    for (UiSellSlot* r : screen->GetComponentsInChildren<UiSellSlot>())
        if (r->ActiveWeapon() && r->ActiveWeapon()->WeaponName == "Saw") row = r;
    ASSERT_NE(row, nullptr) << "the screen lists the Saw";
    const int price = row->Price();
    ASSERT_GT(price, 0);
    const int before = record.MoneyAmount;

    world->eventSystem().UpdateLayout();
    const glm::vec2 at = row->SellButtonRef->GetComponent<RectTransform>()->screenRect().center();
    world->touch().InjectDown(0, at);
    world->RunFrames(1);
    world->touch().InjectUp(0);
    world->RunFrames(1);
    const double tapped = world->secondsSimulated();
    for (const auto& slot : record.Inventory->InventorySlots)
        EXPECT_FALSE(slot && slot->IsSlotFull && slot->Weapon && slot->Weapon->WeaponName == "Saw") << "sold at the tap";
    EXPECT_EQ(PlayStats::Current().WeaponsSold, 1);

    double paidAt = -1.0;
    for (int frame = 0; frame < 150; ++frame) {
        world->RunFrames(1);
        const int money = record.MoneyAmount;
        if (paidAt < 0.0 && money != before) {
            EXPECT_EQ(money, before + price) << "paid in one step";
            paidAt = world->secondsSimulated();
        } else if (paidAt >= 0.0) {
            EXPECT_EQ(money, before + price) << "the other nine coins pay nothing";
        }
    }
    ASSERT_GE(paidAt, 0.0) << "the price was never paid";
    EXPECT_GE(paidAt - tapped, 1.15 - 1.0 / 60.0);
    EXPECT_LE(paidAt - tapped, 1.6 + 1.0 / 60.0);
    EXPECT_TRUE(CounterShows(before + price));
    EXPECT_EQ(PlayStats::Current().TotalEarned, price);
}
