/*
 * Exercises the seller's screen from its rows through to the stored game. A test fills the
 * inventory in the live record, rebuilds the rows and compares what they show. The sale tests go
 * on to open the panel, tap a row's button and check the inventory, with the stored copy, the
 * money or the equipped weapon where those matter. Setting the inventory is followed by Rebuild
 * before any row is read, so the rows match the new slots.
 */
#include "ScreenFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/LevelReferences.h"
#include "game/core/PlayStats.h"
#include "game/player/Player.h"
#include "game/ui/UiInventory.h"
#include "game/ui/UiInventorySlot.h"
#include "game/ui/UiScoreManager.h"
#include "game/ui/UiSell.h"
#include "game/ui/UiSellSlot.h"
#include "game/weapons/PlayerAttackSystem.h"

using namespace engine;

namespace {

/// What one sell row shows: weapon, picture, price text and whether its button sells.
struct Row {
    std::string weapon, picture, price;
    bool sellable;
    // Lets a whole list of rows be compared in one expectation.
    bool operator==(const Row&) const = default;
};

// Lets a failed expectation print rows readably; a row whose button is disabled ends in "off".
std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << "[" << r.weapon << " " << r.picture << " " << r.price << (r.sellable ? "" : " off") << "]";
}

class SellScreen : public ScreenFixture {
protected:
    // Collects the rows afresh on each call. A sale rebuilds them, so a pointer taken before a tap
    // should not be used after it.
    std::vector<UiSellSlot*> RowSlots() const {
        std::vector<UiSellSlot*> slots;
        for (const auto& slot : ui->UiSell()->UiSellSlots()) slots.push_back(slot.Get());
        return slots;
    }
    std::vector<Row> Shown() {
        std::vector<Row> rows;
        for (UiSellSlot* slot : RowSlots())
            rows.push_back({slot->ActiveWeapon()->WeaponName, PictureOf(slot->Image()), slot->PriceText()->text(),
                            slot->SellButtonOfRow()->interactable()});
        return rows;
    }
    // The frame after the update lets the replaced rows be destroyed, so a count of the parent's
    // children finds only the new ones.
    void Rebuild() {
        ui->UiSell()->UpdateUiInventorySlot();
        world->RunFrames(1);
    }
};

TEST_F(SellScreen, RowsShowEachWeaponsPlainPictureAndPriceAndTheLastWeaponCannotBeSold) {
    BootToLevel();
    EXPECT_EQ(Rows(ui->UiSell()->Parent()).size(), 1u) << "the screen's own start built rows of the fresh record";

    // Raises the shovel's damage level to show that the row ignores it: the picture expected below
    // is still Shovel_0.
    save->WeaponUpgradeSettings->FindSolo(WeaponType::Shovel)->CurrentAttackDamageLevel = 2;
    SetInventory({Solo(WeaponType::Shovel), nullptr, Solo(WeaponType::Saw), nullptr});
    Rebuild();
    EXPECT_EQ(Shown(), (std::vector<Row>{{"Shovel", "sprites/weapons/Shovel_0.png", "40", true},
                                         {"Saw", "sprites/weapons/Saw_0.png", "60", true}}));
    EXPECT_EQ(Rows(ui->UiSell()->Parent()).size(), 2u) << "one row per full slot, none for the empty ones";

    // One weapon among empty slots is still the last one: its row appears with a price, but its
    // button is off.
    SetInventory({nullptr, Craft(WeaponCraftType::SawBow), nullptr});
    Rebuild();
    EXPECT_EQ(Shown(), (std::vector<Row>{{"SawBow", "sprites/weapons/SawBow.png", "180", false}}));
}

// The record changes at the press; the money only when the tenth coin lands, between 1.15 and
// 1.6 seconds later.
TEST_F(SellScreen, ASaleSavesTheInventoryAtOnceAndPaysThePriceWhenTheTenthCoinLands) {
    BootToLevel();
    save->MoneyAmount = 100;
    ui->UiScoreManager()->SetScoreText(100);
    SetInventory({Solo(WeaponType::Shovel), nullptr, Solo(WeaponType::Saw), nullptr});
    Rebuild();
    ui->OpenUiPanel(UiPanelType::PlaceSellerPanel, false);
    // The count so far is kept, and the check below looks only at the difference.
    const int sold = PlayStats::Current().WeaponsSold;
    // Row 1 is the saw, although it sits in inventory slot 2, because empty slots get no row. Its
    // price of 60 takes the money from 100 to 160.
    Tap(RowSlots()[1]->SellButtonOfRow());

    const std::vector<std::string> after{"Shovel", "-", "-", "-", "-", "-"};  // resized to the capacity in force
    EXPECT_EQ(InventoryNames(), after);
    EXPECT_EQ(StoredRecord().Inventory->InventorySlots.size(), after.size()) << "saved before any coin lands";
    EXPECT_EQ(StoredInventoryNames(), after);
    EXPECT_EQ(Shown(), (std::vector<Row>{{"Shovel", "sprites/weapons/Shovel_0.png", "40", false}})) << "rebuilt: the last weapon";
    EXPECT_EQ(Rows(ui->UiInventory()->InventorySlotParent()).size(), 1u) << "the inventory list is rebuilt too";
    EXPECT_EQ(PlayStats::Current().WeaponsSold, sold + 1);
    EXPECT_TRUE(Panel(UiPanelType::PlaceSellerPanel)->activeSelf()) << "a sale does not close the screen";

    // 1.1 s stops short of the earliest payment at 1.15 s; the further 0.55 s reaches 1.65 s, past
    // the latest at 1.6 s.
    Seconds(1.1f);
    EXPECT_EQ(save->MoneyAmount, 100) << "no coin pays before the tenth lands";
    EXPECT_EQ(MoneyText(), "100");
    Seconds(0.55f);
    EXPECT_EQ(save->MoneyAmount, 160);
    EXPECT_EQ(MoneyText(), "160");
    EXPECT_EQ(StoredRecord().MoneyAmount, 160);
}

// A sale finds its slot by the kind of weapon, not by the row pressed. Pressing row 2 therefore
// empties slot 0, just as pressing row 0 does, and the later SawBow stays where it is.
TEST_F(SellScreen, SellingEitherOfTwoAlikeCraftedWeaponsEmptiesTheFirstSlotHoldingOne) {
    BootToLevel();
    for (size_t row : {0u, 2u}) {
        SCOPED_TRACE(row);
        // Filled anew on each pass, since the sale before it emptied a slot and lengthened the
        // list from three to six.
        SetInventory({Craft(WeaponCraftType::SawBow), Solo(WeaponType::Bow), Craft(WeaponCraftType::SawBow)});
        Rebuild();
        ui->OpenUiPanel(UiPanelType::PlaceSellerPanel, false);
        Tap(RowSlots()[row]->SellButtonOfRow());
        EXPECT_EQ(InventoryNames(), (std::vector<std::string>{"-", "Bow", "SawBow", "-", "-", "-"}));
    }
}

TEST_F(SellScreen, SellingTheEquippedWeaponLeavesItEquipped) {
    BootToLevel();
    SetInventory({Solo(WeaponType::Shovel), Solo(WeaponType::Saw)});
    PlayerAttackSystem* attack = LevelReferences::Instance()->Player()->PlayerAttackSystem();
    // Equips the very object held in slot 1, so the weapon sold below is the one in the player's
    // hands. Selling clears the slot but leaves both the attack system and the saved last
    // selection on the saw.
    attack->SetActiveWeapon(save->Inventory->InventorySlots[1]->Weapon);
    Rebuild();
    ui->OpenUiPanel(UiPanelType::PlaceSellerPanel, false);
    Tap(RowSlots()[1]->SellButtonOfRow());
    EXPECT_EQ(InventoryNames()[1], "-");
    EXPECT_EQ(attack->ActiveWeapon()->WeaponName, "Saw");
    EXPECT_EQ(save->LastSelectedWeapon->WeaponName, "Saw");
    EXPECT_EQ(StoredRecord().LastSelectedWeapon->WeaponName, "Saw");
}

}  // namespace
