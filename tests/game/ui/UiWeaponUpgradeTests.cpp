/*
 * Checks which rows the weapon upgrade screen builds, what they read and what a purchase changes.
 * Tests write the inventory, upgrade tracks and money straight into the live record, then bring
 * the screen in line with it. That takes two steps: CreateUiWeaponSlots decides which weapons have
 * a row, and UpdateUiWeaponSlots refreshes the rows that exist. A rebuild replaces the row
 * objects, so rows are looked up again by weapon type after a purchase.
 */
#include <memory>

#include "UpgradeScreenFixture.h"
#include "engine/data/DataLibrary.h"
#include "engine/ui/Image.h"
#include "game/ui/UiWeaponUpgrade.h"
#include "game/ui/UiWeaponUpgradeSlot.h"
#include "game/weapons/PlayerAttackSystem.h"
#include "game/weapons/WeaponCatalog.h"
#include "game/weapons/WeaponUpgradeSettings.h"
#include "game/weapons/attack/PlayerAttackWeaponSolo.h"

using P = UiPanelType;

namespace {

// The full flag is set apart from the weapon, so a test can build a slot that still holds a weapon
// but counts as emptied.
std::shared_ptr<InventorySlot> Slot(std::shared_ptr<Weapon> weapon, bool full = true) {
    auto slot = std::make_shared<InventorySlot>();
    slot->Weapon = std::move(weapon);
    slot->IsSlotFull = full;
    return slot;
}

std::shared_ptr<Weapon> Solo(WeaponType type) { return std::make_shared<WeaponSolo>(type); }

}  // namespace

class WeaponUpgradeRows : public UpgradeScreens {
protected:
    UiWeaponUpgrade* Screen() const { return ui->UiWeaponUpgrade(); }

    // Replaces the whole slot list in the record but leaves the screen alone, so the rows stay as
    // they were until Enter.
    void Hold(std::vector<std::shared_ptr<InventorySlot>> slots) { Record().Inventory->InventorySlots = std::move(slots); }

    /// What entering the weapon upgrade place does: rebuild, refresh, show the screen.
    void Enter() {
        // The rebuild has to come first, because the refresh works on the rows that exist at that
        // moment.
        Screen()->CreateUiWeaponSlots();
        Screen()->UpdateUiWeaponSlots();
        Show(P::PlaceUpgradeWeaponPanel);
    }

    // The cast is unchecked and relies on rows being built for base weapons only; a crafted weapon
    // with a row would break it.
    std::vector<WeaponType> RowTypes() const {
        std::vector<WeaponType> types;
        for (const auto& row : Screen()->UiWeaponUpgradeSlots())
            types.push_back(static_cast<const WeaponSolo&>(*row->Weapon).WeaponTypeF());
        return types;
    }
    // Returns the first row for the type, or null if there is none. The pointer lasts only until
    // the end of the frame in which the screen is next rebuilt.
    UiWeaponUpgradeSlot* RowOf(WeaponType type) const {
        for (const auto& row : Screen()->UiWeaponUpgradeSlots())
            if (row && static_cast<const WeaponSolo&>(*row->Weapon).WeaponTypeF() == type) return row.Get();
        return nullptr;
    }
    /// Speed level, speed price, damage level, damage price, as the row reads.
    static std::vector<std::string> Texts(const UiWeaponUpgradeSlot* row) {
        return {TextOf(row->SpeedLevelText()), TextOf(row->SpeedPriceText()), TextOf(row->DamageLevelText()),
                TextOf(row->DamagePriceText())};
    }
    // Takes the expected picture from the settings asset itself, so the tests name no file. If the
    // asset cannot be loaded, the error text is returned and shows up in the failed comparison.
    std::string Picture(WeaponType type, int damageLevel) const {
        std::string error;
        auto shipped = world->data()->Asset<WeaponSpriteSettings>("settings/WeaponSpriteSettings.json", error);
        return shipped ? shipped->SpriteOf(WeaponSolo(type), damageLevel) : error;
    }
    // Gives the live upgrade track, so writes through it change the record. The result of the
    // lookup is dereferenced directly, so the type must have a track.
    WeaponSoloUpgradeData& Track(WeaponType type) const { return *Record().WeaponUpgradeSettings->FindSolo(type); }
};

TEST_F(WeaponUpgradeRows, OneRowPerHeldBaseWeaponInTheOrderOfTheTracks) {
    auto crafted = std::make_shared<WeaponCraft>(WeaponCraftType::SawBow);
    // The shovel is held ahead of the bow, yet the bow's row is expected first.
    Hold({Slot(Solo(WeaponType::Shovel)), Slot(crafted), Slot(Solo(WeaponType::Bow)), Slot(nullptr, false)});
    Enter();
    EXPECT_EQ(RowTypes(), (std::vector{WeaponType::Bow, WeaponType::Shovel})) << "track order; the crafted weapon has no row";
    EXPECT_EQ(Screen()->UiWeaponUpgradeSlots().front()->transform().parent(),
              &Find("PlaceUpgradeWeaponPanel/WeaponRows")->transform());

    // Only the first slot holding a weapon counts: an emptied slot ahead of a full one
    // with the same weapon hides it; a second copy adds no second row.
    Hold({Slot(Solo(WeaponType::Bow), false), Slot(Solo(WeaponType::Bow)), Slot(Solo(WeaponType::Saw)), Slot(Solo(WeaponType::Saw))});
    Enter();
    EXPECT_EQ(RowTypes(), std::vector{WeaponType::Saw});

    Hold({});
    Enter();
    EXPECT_TRUE(RowTypes().empty());
    // The list of rows is empty as soon as the screen is rebuilt, but the old objects stay under
    // their parent until a frame has run.
    world->RunFrames(1);
    EXPECT_TRUE(Find("PlaceUpgradeWeaponPanel/WeaponRows")->transform().children().empty()) << "old rows are destroyed";
}

TEST_F(WeaponUpgradeRows, ASpeedPurchasePaysRaisesItsTrackAloneAndRebuildsTheScreen) {
    Hold({Slot(Solo(WeaponType::Bow)), Slot(Solo(WeaponType::Saw))});
    WeaponSoloUpgradeData& bow = Track(WeaponType::Bow);
    // The last number of an entry is the price of reaching it. At level 0 the row therefore asks
    // 30, taken from entry 1, and after the purchase it asks 60, taken from entry 2.
    bow.AttackSpeedLevelsList = {{0, 1.0f, 0}, {1, 1.2f, 30}, {2, 1.4f, 60}};
    bow.AttackDamageLevelsList = {{0, 10, 0}, {1, 20, 35}};
    const int sawSpeed = Track(WeaponType::Saw).CurrentAttackSpeedLevel;
    // 40 covers either the speed step at 30 or the damage step at 35, but not both: buying speed
    // leaves 10.
    Record().MoneyAmount = 40;
    Enter();
    UiWeaponUpgradeSlot* row = RowOf(WeaponType::Bow);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Texts(row), (std::vector<std::string>{"1", "30", "1", "35"})) << "levels counted from 1";
    EXPECT_TRUE(row->SpeedButtonRef->interactable());
    EXPECT_TRUE(row->DamageButtonRef->interactable());

    row->SpeedButtonRef->Press();
    EXPECT_EQ(Record().MoneyAmount, 10);
    EXPECT_EQ(bow.CurrentAttackSpeedLevel, 1);
    EXPECT_EQ(bow.CurrentAttackDamageLevel, 0);
    EXPECT_EQ(Track(WeaponType::Saw).CurrentAttackSpeedLevel, sawSpeed);
    EXPECT_EQ(PlayStats::Current().UpgradesBought, std::vector<std::string>{"Bow speed"});
    UiWeaponUpgradeSlot* rebuilt = RowOf(WeaponType::Bow);
    ASSERT_NE(rebuilt, nullptr);
    // No frame has run since the press, so the old row still exists and its address cannot have
    // been reused. A different pointer therefore means a new row.
    EXPECT_NE(rebuilt, row) << "the screen was rebuilt";
    EXPECT_EQ(Texts(rebuilt), (std::vector<std::string>{"2", "60", "1", "35"}));
    EXPECT_FALSE(rebuilt->SpeedButtonRef->interactable()) << "10 covers neither 60";
    EXPECT_FALSE(rebuilt->DamageButtonRef->interactable()) << "nor 35";

    // The celebration: movement comes back with the effect at 0.3 s, the screen at 1 s.
    EXPECT_EQ(OpenPanels(), std::vector{P::GamePanel});
    EXPECT_TRUE(InputPrevented());
    // 15 frames are 0.25 s, before the effect at 0.3 s. Five more reach 0.33 s, and the 42 after
    // that make 62 frames, or 1.03 s, just past the screen's return.
    world->RunFrames(15);
    EXPECT_TRUE(InputPrevented());
    world->RunFrames(5);
    EXPECT_FALSE(InputPrevented()) << "back at 0.33 s";
    EXPECT_EQ(OpenPanels(), std::vector{P::GamePanel});
    world->RunFrames(42);
    EXPECT_EQ(OpenPanels(), std::vector{P::PlaceUpgradeWeaponPanel});
    EXPECT_EQ(RowOf(WeaponType::Bow), rebuilt) << "showing the rows built at the purchase";

    // The last speed level reads Max and buys nothing; the damage track stays its own.
    bow.CurrentAttackSpeedLevel = 2;
    // Plenty of money, so the last level is the only reason left for the speed button to be off.
    Record().MoneyAmount = 1000;
    Enter();
    row = RowOf(WeaponType::Bow);
    EXPECT_EQ(Texts(row), (std::vector<std::string>{"3", "Max", "1", "35"}));
    EXPECT_FALSE(row->SpeedButtonRef->interactable());
    EXPECT_TRUE(row->DamageButtonRef->interactable());
    // Calls the handler directly, past the disabled button, to show that the handler itself
    // refuses: the money stays at 1000 and no celebration starts.
    row->SpeedButton();
    EXPECT_EQ(Record().MoneyAmount, 1000);
    EXPECT_EQ(OpenPanels(), std::vector{P::PlaceUpgradeWeaponPanel});
}

TEST_F(WeaponUpgradeRows, ADamagePurchaseShowsTheNextPictureAndTheEquippedModel) {
    Hold({Slot(Solo(WeaponType::Saw)), Slot(Solo(WeaponType::Bow))});
    // Equips a separate saw object, not the one in the slot, so the model can follow the purchase
    // only by weapon type.
    player->PlayerAttackSystem()->SetActiveWeapon(Solo(WeaponType::Saw));
    // This test keeps the shipped prices, so the amount is simply large enough for the first
    // damage step.
    Record().MoneyAmount = 100000;
    Enter();
    EXPECT_EQ(RowOf(WeaponType::Saw)->ImageRef()->sprite(), Picture(WeaponType::Saw, 0));

    RowOf(WeaponType::Saw)->DamageButtonRef->Press();
    EXPECT_EQ(Track(WeaponType::Saw).CurrentAttackDamageLevel, 1);
    EXPECT_EQ(RowOf(WeaponType::Saw)->ImageRef()->sprite(), Picture(WeaponType::Saw, 1));
    EXPECT_NE(Picture(WeaponType::Saw, 1), Picture(WeaponType::Saw, 0));
    EXPECT_EQ(PlayStats::Current().UpgradesBought, std::vector<std::string>{"Saw damage"});
    // Stays -1 if no model of the saw is active; otherwise it ends as the highest active index.
    int shown = -1;
    for (const auto& solo : player->PlayerAttackSystem()->PlayerAttackWeaponsSolo)
        if (solo && solo->WeaponSolo.WeaponTypeF() == WeaponType::Saw)
            for (size_t i = 0; i < solo->damageLevelObjects.size(); ++i)
                if (solo->damageLevelObjects[i]->activeSelf()) shown = static_cast<int>(i);
    EXPECT_EQ(shown, 1) << "the equipped saw's model at its new level";
}

TEST_F(WeaponUpgradeRows, ASoldWeaponsRowReadsDashesUntilTheNextRebuildTakesItAway) {
    Hold({Slot(Solo(WeaponType::Bow)), Slot(Solo(WeaponType::Saw))});
    // Two different levels, so the texts cannot be mixed up. A held saw would read 2 and 3; once
    // sold, it reads the stored 1 and 2.
    Track(WeaponType::Saw).CurrentAttackSpeedLevel = 1;
    Track(WeaponType::Saw).CurrentAttackDamageLevel = 2;
    // Enough for any step bought here, so the buttons below go off because of the sale and not the
    // price.
    Record().MoneyAmount = 100000;
    Enter();
    UiWeaponUpgradeSlot* saw = RowOf(WeaponType::Saw);
    const std::string picture = saw->ImageRef()->sprite();
    const std::vector<std::string> bowTexts = Texts(RowOf(WeaponType::Bow));

    // Only the flag is cleared and the weapon object stays in the slot. The refresh alone then
    // keeps the row but turns its prices to dashes and its buttons off.
    Record().Inventory->InventorySlots[1]->IsSlotFull = false;  // sold on the seller's screen
    Screen()->UpdateUiWeaponSlots();
    EXPECT_EQ(Texts(saw), (std::vector<std::string>{"1", "-", "2", "-"})) << "the stored positions, without the + 1";
    EXPECT_FALSE(saw->SpeedButtonRef->interactable());
    EXPECT_FALSE(saw->DamageButtonRef->interactable());
    EXPECT_EQ(saw->ImageRef()->sprite(), picture);
    EXPECT_EQ(Texts(RowOf(WeaponType::Bow)), bowTexts);

    Screen()->CreateUiWeaponSlots();
    Screen()->UpdateUiWeaponSlots();
    EXPECT_EQ(RowTypes(), std::vector{WeaponType::Bow});
    // Unlike the raw pointer, the Ref reads as false once its object is destroyed. It is taken
    // before the frame runs, while the old row still exists.
    const engine::Ref<UiWeaponUpgradeSlot> gone(saw);
    world->RunFrames(1);
    EXPECT_FALSE(gone) << "destroyed at the frame's end";
}
