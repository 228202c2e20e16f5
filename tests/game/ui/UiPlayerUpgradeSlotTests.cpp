/*
 * Buys player upgrades through their screen rows and checks the money, the level index, the save,
 * the play statistics and the effect on the running game. The tests write their own short price
 * lists into the save's settings and then show the panel, because a row reads money and prices
 * when its panel opens. A purchase hides the screen for a one-second celebration, so tests run
 * enough frames to get past it before they look at the screen again. One table drives all seven
 * upgrade types through the same steps; a second one covers the edges of the money range.
 */
#include <climits>
#include <functional>

#include "UpgradeScreenFixture.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LevelManager.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerStack.h"
#include "game/ui/UiPlayerUpgradeSlot.h"
#include "game/weapons/PlayerAttackSystem.h"
#include "game/weapons/WeaponUpgradeSettings.h"
#include "game/weapons/attack/PlayerAttackWeaponSolo.h"

using engine::GameObject;
using T = PlayerUpgradeType;
using P = UiPanelType;

namespace {

/// Three levels priced 0, 50 and 120 for the row's list, at its first level. The values
/// differ per level so the effect of a purchase shows which entry it took.
void ThreeLevels(PlayerUpgradeSettings& s, T type) {
    // In each entry the middle number is the value and the last one the price. Health's second
    // entry raises full health to 150 and costs 50.
    switch (type) {
        case T::Health: s.MaxHealth = {{0, 100, 0}, {1, 150, 50}, {2, 200, 120}}; break;
        case T::Capacity: s.MaxStackCapacities = {{0, 2, 0}, {1, 3, 50}, {2, 4, 120}}; break;
        case T::Speed: s.MaxSpeed = {{0, 5.0f, 0}, {1, 5.5f, 50}, {2, 6.0f, 120}}; break;
        case T::Radius: s.MaxRadius = {{0, 4.0f, 0}, {1, 4.5f, 50}, {2, 5.0f, 120}}; break;
        case T::Profit: s.MaxProfit = {{0, 5, 0}, {1, 7, 50}, {2, 9, 120}}; break;
        case T::WeaponDamage: s.MaxWeaponDamage = {{0, 0, 0}, {1, 1, 50}, {2, 2, 120}}; break;
        case T::WeaponSpeed: s.MaxWeaponSpeed = {{0, 0.0f, 0}, {1, 1.0f, 50}, {2, 2.0f, 120}}; break;
    }
}

// Returns a reference, so a test can set the starting level through it as well as read the result.
// Each listed type returns inside the switch; the last line merely gives any other value something
// to refer to.
int& CurrentIndex(PlayerUpgradeSettings& s, T type) {
    switch (type) {
        case T::Health: return s.CurrentMaxHealthLevel;
        case T::Capacity: return s.CurrentMaxStackCapacity;
        case T::Speed: return s.CurrentMaxSpeedLevel;
        case T::Radius: return s.CurrentMaxRadiusLevel;
        case T::Profit: return s.CurrentMaxProfitLevel;
        case T::WeaponDamage: return s.CurrentMaxWeaponDamageLevel;
        case T::WeaponSpeed: return s.CurrentMaxWeaponSpeedLevel;
    }
    return s.CurrentMaxHealthLevel;
}

/// Every weapon track's damage or speed position, base weapons first.
std::vector<int> TrackLevels(const WeaponUpgradeSettings& w, bool damage) {
    // Because base weapons come first, a base weapon's position in WeaponSoloUpgradeData is also
    // its position in this list. The purchase test relies on that to find the track it must leave
    // out.
    std::vector<int> levels;
    for (const auto& t : w.WeaponSoloUpgradeData) levels.push_back(damage ? t.CurrentAttackDamageLevel : t.CurrentAttackSpeedLevel);
    for (const auto& t : w.WeaponCraftUpgradeDatas) levels.push_back(damage ? t.CurrentAttackDamageLevel : t.CurrentAttackSpeedLevel);
    return levels;
}

}  // namespace

class PlayerUpgradeRows : public UpgradeScreens {
protected:
    UiPlayerUpgradeSlot* Row(T type) const {
        // Tries both upgrade screens, as a row lives on one of them, and gives null when neither
        // has it.
        for (const char* panel : {"PlaceUpgradePlayerPanel/Rows/", "PlaceUpgradeWeaponPanel/PlayerRows/"})
            if (GameObject* row = Find(std::string(panel) + PlayerUpgradeTypeName(type) + "Row")) return row->GetComponent<UiPlayerUpgradeSlot>();
        return nullptr;
    }
    std::string LevelText(T type) const { return TextOf(Find(RowPath(type) + "/Level/Value")->GetComponent<engine::Text>()); }
    std::string PriceText(T type) const { return TextOf(Find(RowPath(type) + "/BuyButton/Price")->GetComponent<engine::Text>()); }
    std::string RowPath(T type) const {
        // The same three types as in PanelOf(). The two must agree, or a test would open one
        // screen and read its texts from the other.
        const bool onWeaponScreen = type == T::Radius || type == T::WeaponDamage || type == T::WeaponSpeed;
        return std::string(onWeaponScreen ? "PlaceUpgradeWeaponPanel/PlayerRows/" : "PlaceUpgradePlayerPanel/Rows/") +
               PlayerUpgradeTypeName(type) + "Row";
    }
    P PanelOf(T type) const {
        return type == T::Radius || type == T::WeaponDamage || type == T::WeaponSpeed ? P::PlaceUpgradeWeaponPanel
                                                                                       : P::PlaceUpgradePlayerPanel;
    }
    /// The equipped base weapon's model at each damage level: which one shows.
    int ShownDamageModel(WeaponType type) const {
        for (const auto& solo : player->PlayerAttackSystem()->PlayerAttackWeaponsSolo) {
            // Passes over empty entries and other weapon types. The result is the index of the
            // first active model, or -1 when the weapon is absent or shows none.
            if (!solo || solo->WeaponSolo.WeaponTypeF() != type) continue;
            for (size_t i = 0; i < solo->damageLevelObjects.size(); ++i)
                if (solo->damageLevelObjects[i] && solo->damageLevelObjects[i]->activeSelf()) return static_cast<int>(i);
        }
        return -1;
    }
};

TEST_F(PlayerUpgradeRows, EachRowBuysItsNextLevelAppliesItAndReturnsToItsScreen) {
    struct Case {
        T type;
        // Lets the test call the purchase directly, which it needs at the last level, where the
        // button can no longer be pressed.
        void (UiPlayerUpgradeSlot::*buy)();
        std::function<void()> before;  // puts the game where the effect shows
        std::function<void()> after;   // the effect in the running game
    };
    // The lambdas in the table capture by reference, so these locals come before it and carry
    // values from a case's before step to its after step.
    PlayerUpgradeSettings& s = *Record().PlayerUpgradeSettings;
    WeaponUpgradeSettings& w = *Record().WeaponUpgradeSettings;
    PlayerStack* stack = player->PlayerStack();
    PlayerHealth* health = player->PlayerHealth();
    size_t slotsBefore = 0;
    int inventoryLevel = 0;
    size_t inventorySize = 0;
    std::vector<int> levelsBefore;
    // Points into the vector of base weapon tracks. Subtracting the vector's start gives its
    // index, which holds as long as the vector is not resized.
    WeaponSoloUpgradeData* atTop = w.FindSolo(WeaponType::Bow);

    // Order matters: the damage case expects all speed tracks to be at 0, so it has to run before
    // the speed case raises them. Rows with empty lambdas get the shared checks alone.
    const Case cases[] = {
        {T::Health, &UiPlayerUpgradeSlot::HealthButton, [&] { health->SetPlayerHealth(40); }, [&] { EXPECT_EQ(health->Health(), 150) << "healed to the new full health"; }},
        {T::Capacity, &UiPlayerUpgradeSlot::InventoryCapacityButton,
         [&] {
             // Starts from two layers, the capacity of the first entry. The next entry holds 3, so
             // slots grow by half: 8 slots, four to a layer, would become 12.
             stack->CreateStackSlotList(2);
             slotsBefore = stack->PlayerStackSlots().size();
             inventoryLevel = s.CurrentMaxInventoryLevel;
             inventorySize = Record().Inventory->InventorySlots.size();
         },
         [&] {
             EXPECT_EQ(stack->PlayerStackSlots().size(), slotsBefore / 2 * 3) << "the stack rebuilt for 3 layers";
             EXPECT_EQ(s.CurrentMaxInventoryLevel, inventoryLevel) << "the inventory is not the stack";
             EXPECT_EQ(Record().Inventory->InventorySlots.size(), inventorySize);
         }},
        {T::Speed, &UiPlayerUpgradeSlot::SpeedButton, [] {}, [] {}},
        {T::Radius, &UiPlayerUpgradeSlot::RadiusButton, [] {}, [] {}},
        {T::Profit, &UiPlayerUpgradeSlot::ProfitButton, [] {}, [] {}},
        {T::WeaponDamage, &UiPlayerUpgradeSlot::WeaponDamageButton,
         [&] {
             player->PlayerAttackSystem()->SetActiveWeapon(std::make_shared<WeaponSolo>(WeaponType::Saw));
             ASSERT_EQ(ShownDamageModel(WeaponType::Saw), 0);
             // Puts one track at its last entry, so the purchase has to skip it while raising the
             // rest.
             atTop->CurrentAttackDamageLevel = static_cast<int>(atTop->AttackDamageLevelsList.size()) - 1;
             levelsBefore = TrackLevels(w, true);
         },
         [&] {
             // Builds the expected list from the earlier one: each track goes up by one except the
             // one already at its end. Levels {0, 0, 4} with the last at its top would become {1,
             // 1, 4}.
             std::vector<int> expected = levelsBefore;
             for (size_t i = 0; i < expected.size(); ++i)
                 if (i != static_cast<size_t>(atTop - w.WeaponSoloUpgradeData.data())) ++expected[i];
             EXPECT_EQ(TrackLevels(w, true), expected) << "every track one up but the one at its last level";
             EXPECT_EQ(TrackLevels(w, false), std::vector<int>(expected.size(), 0)) << "speeds untouched";
             EXPECT_EQ(ShownDamageModel(WeaponType::Saw), 1) << "the equipped weapon shows its new damage level";
         }},
        {T::WeaponSpeed, &UiPlayerUpgradeSlot::WeaponSpeedButton,
         [&] {
             // The same arrangement for speed. The Bow's damage position was changed by the case
             // before, but this case compares speeds and is not affected.
             atTop->CurrentAttackSpeedLevel = static_cast<int>(atTop->AttackSpeedLevelsList.size()) - 1;
             levelsBefore = TrackLevels(w, false);
         },
         [&] {
             std::vector<int> expected = levelsBefore;
             for (size_t i = 0; i < expected.size(); ++i)
                 if (i != static_cast<size_t>(atTop - w.WeaponSoloUpgradeData.data())) ++expected[i];
             EXPECT_EQ(TrackLevels(w, false), expected);
         }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(PlayerUpgradeTypeName(c.type));
        ThreeLevels(s, c.type);
        CurrentIndex(s, c.type) = 0;
        // Enough for the second level but not the third: 60 - 50 leaves 10, which is short of 120.
        Record().MoneyAmount = 60;
        // Runs before the panel is shown, so the row is filled from the prepared state.
        c.before();
        Show(PanelOf(c.type));
        UiPlayerUpgradeSlot* row = Row(c.type);
        ASSERT_NE(row, nullptr);
        ASSERT_EQ(row->UpgradeType(), c.type);
        EXPECT_EQ(LevelText(c.type), "0") << "the index itself, not counted from 1";
        EXPECT_EQ(PriceText(c.type), "50");
        EXPECT_TRUE(row->BuyButton()->interactable());

        // Counts are compared before and after because the log and the statistics keep growing
        // over all the cases.
        const int saves = log.Count("The game session saved successfully");
        const int spent = PlayStats::Current().TotalSpent;
        row->BuyButton()->Press();
        EXPECT_EQ(Record().MoneyAmount, 10);
        EXPECT_EQ(CurrentIndex(s, c.type), 1);
        // Asks for more saves, not exactly one more, so the purchase may save at more than one
        // step.
        EXPECT_GT(log.Count("The game session saved successfully"), saves);
        EXPECT_EQ(PlayStats::Current().TotalSpent, spent + 50);
        EXPECT_EQ(PlayStats::Current().UpgradesBought.back(), PlayerUpgradeTypeName(c.type));
        c.after();

        // The celebration: the bare game panel with movement off for one second, then the
        // screen the row belongs to, alone, showing the new level.
        EXPECT_EQ(OpenPanels(), std::vector{P::GamePanel});
        EXPECT_TRUE(InputPrevented());
        // 45 frames are 0.75 s, or 60 frames to the second. The 20 after them bring the total to
        // about 1.08 s, just past the end of the celebration.
        world->RunFrames(45);
        EXPECT_TRUE(InputPrevented()) << "still celebrating at 0.75 s";
        world->RunFrames(20);
        EXPECT_FALSE(InputPrevented());
        EXPECT_EQ(OpenPanels(), std::vector{PanelOf(c.type)});
        EXPECT_EQ(LevelText(c.type), "1");
        EXPECT_EQ(PriceText(c.type), "120");
        EXPECT_FALSE(row->BuyButton()->interactable()) << "10 does not cover 120";

        // At the last level the row reads Max, and the purchase does nothing even when asked.
        CurrentIndex(s, c.type) = 2;
        // More than any price in the list, so the button is off because there is no next level and
        // not for lack of money.
        Record().MoneyAmount = 1000;
        Show(PanelOf(c.type));
        EXPECT_EQ(LevelText(c.type), "2");
        EXPECT_EQ(PriceText(c.type), "Max");
        // The disabled button would stop a press, so the purchase method is called directly to
        // show that it refuses by itself.
        EXPECT_FALSE(row->BuyButton()->interactable());
        (row->*c.buy)();
        EXPECT_EQ(CurrentIndex(s, c.type), 2);
        EXPECT_EQ(Record().MoneyAmount, 1000);
        EXPECT_EQ(OpenPanels(), std::vector{PanelOf(c.type)}) << "no celebration";
    }
}

TEST_F(PlayerUpgradeRows, MoneyPaysExactlyThePriceAndNeverRunsBelowZeroOrWraps) {
    struct Case {
        const char* name;
        int money;
        int price;
        bool buys;
    };
    // With INT_MAX money and a price of -1, subtracting would go one past the top of int. INT_MIN
    // overflows the same way, so both must be refused before any arithmetic.
    const Case cases[] = {
        {"the price equals the money", 50, 50, true},
        {"one short", 49, 50, false},
        {"no money at all", 0, 50, false},
        {"a free level", 0, 0, true},
        {"a negative price would add money past the top", INT_MAX, -1, false},
        {"a negative price at the bottom of the range", INT_MAX, INT_MIN, false},
    };
    PlayerUpgradeSettings& s = *Record().PlayerUpgradeSettings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A list of two levels with the row at the first, so c.price is the price of the next
        // purchase.
        s.MaxProfit = {{0, 5, 0}, {1, 7, c.price}};
        s.CurrentMaxProfitLevel = 0;
        Record().MoneyAmount = c.money;
        Show(P::PlaceUpgradePlayerPanel);
        UiPlayerUpgradeSlot* row = Row(T::Profit);
        EXPECT_EQ(row->BuyButton()->interactable(), c.buys);
        const int saves = log.Count("The game session saved successfully");
        // Called directly and not through the button, so the refusals are tested in the purchase
        // itself even where the button is off.
        row->ProfitButton();
        EXPECT_EQ(s.CurrentMaxProfitLevel, c.buys ? 1 : 0);
        // The subtraction is evaluated only for cases that buy, so the negative prices never
        // overflow in the test.
        EXPECT_EQ(Record().MoneyAmount, c.buys ? c.money - c.price : c.money);
        EXPECT_EQ(OpenPanels(), c.buys ? std::vector{P::GamePanel} : std::vector{P::PlaceUpgradePlayerPanel});
        EXPECT_EQ(log.Count("The game session saved successfully") > saves, c.buys) << "a refusal saves nothing";
        // Lets a celebration end before the next case; otherwise its delayed reopening of the
        // screen would fall into that case's checks.
        world->RunFrames(65);
    }
    // Two entries for the two cases that buy: the exact price and the free level.
    EXPECT_EQ(PlayStats::Current().UpgradesBought, (std::vector<std::string>{"Profit", "Profit"}));
}

TEST_F(PlayerUpgradeRows, ARowShowsItsPanelsMoneyWhenThePanelOpensNotWhileItStaysOpen) {
    PlayerUpgradeSettings& s = *Record().PlayerUpgradeSettings;
    ThreeLevels(s, T::Speed);
    s.CurrentMaxSpeedLevel = 0;
    Record().MoneyAmount = 10;
    Show(P::PlaceUpgradePlayerPanel);
    UiPlayerUpgradeSlot* row = Row(T::Speed);
    EXPECT_FALSE(row->BuyButton()->interactable());
    // The row was filled at 10 and keeps its button off although 100 now covers the price of 50.
    // Showing the panel again refreshes it.
    Record().MoneyAmount = 100;  // a brain's coin lands while the screen is open
    EXPECT_FALSE(row->BuyButton()->interactable());
    Show(P::PlaceUpgradePlayerPanel);
    EXPECT_TRUE(row->BuyButton()->interactable());
}

TEST_F(PlayerUpgradeRows, ATapOnTheShippedBuyButtonBuysAndTheCelebrationHoldsTheCharacterStill) {
    PlayerUpgradeSettings& s = *Record().PlayerUpgradeSettings;
    ThreeLevels(s, T::Health);
    s.CurrentMaxHealthLevel = 0;
    // Exactly the price of the second level, so the tap leaves 0.
    Record().MoneyAmount = 50;
    world->RunFrames(1);
    Show(P::PlaceUpgradePlayerPanel);
    // The panel has just been opened, so its layout must be brought up to date before the button's
    // rectangle is read. Without this the touch could land beside the button.
    engine::Canvas::ForceUpdateCanvases();
    GameObject* button = Find("PlaceUpgradePlayerPanel/Rows/HealthRow/BuyButton");
    const glm::vec2 at = button->GetComponent<engine::RectTransform>()->screenRect().center();
    world->touch().InjectDown(0, at);
    // The frames between touch down and touch up let the game see each of them as a separate
    // event.
    world->RunFrames(1);
    world->touch().InjectUp(0);
    world->RunFrames(1);
    EXPECT_EQ(s.CurrentMaxHealthLevel, 1);
    EXPECT_EQ(Record().MoneyAmount, 0);

    // A drag during the celebration does not walk.
    const glm::vec3 start = player->transform().position();
    world->touch().InjectDown(0, {270, 300});
    world->RunFrames(1);
    world->touch().InjectMove(0, {270, 450});
    world->RunFrames(30);
    // Shows that the touch was not swallowed by the UI. The character therefore stands still
    // because movement is off, not because the drag went missing.
    EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelStarted) << "the drag reached the game";
    EXPECT_LT(glm::distance(player->transform().position(), start), 0.01f);
    world->touch().InjectUp(0);
    // About 72 frames have passed since the tap's release, or 1.2 s, so the upgrade screen is
    // back.
    world->RunFrames(40);
    EXPECT_EQ(OpenPanels(), std::vector{P::PlaceUpgradePlayerPanel});
}
