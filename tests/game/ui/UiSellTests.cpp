#include "ScreenFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/core/LevelReferences.h"
#include "game/player/Player.h"
#include "game/ui/UiInventory.h"
#include "game/ui/UiInventorySlot.h"
#include "game/ui/UiSell.h"
#include "game/ui/UiSellSlot.h"
#include "game/weapons/PlayerAttackSystem.h"

using namespace engine;

namespace {

/// What one sell row shows: weapon, picture, price text and whether its button sells.
struct Row {
    std::string weapon, picture, price;
    bool sellable;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << "[" << r.weapon << " " << r.picture << " " << r.price << (r.sellable ? "" : " off") << "]";
}

class SellScreen : public ScreenFixture {
protected:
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
    void Rebuild() {
        ui->UiSell()->UpdateUiInventorySlot();
        world->RunFrames(1);
    }
};

TEST_F(SellScreen, RowsShowEachWeaponsPlainPictureAndPriceAndTheLastWeaponCannotBeSold) {
    BootToLevel();
    EXPECT_EQ(Rows(ui->UiSell()->Parent()).size(), 1u) << "the screen's own start built rows of the fresh record";

    save->WeaponUpgradeSettings->FindSolo(WeaponType::Shovel)->CurrentAttackDamageLevel = 2;
    SetInventory({Solo(WeaponType::Shovel), nullptr, Solo(WeaponType::Saw), nullptr});
    Rebuild();
    EXPECT_EQ(Shown(), (std::vector<Row>{{"Shovel", "sprites/weapons/Shovel_0.png", "40", true},
                                         {"Saw", "sprites/weapons/Saw_0.png", "60", true}}));
    EXPECT_EQ(Rows(ui->UiSell()->Parent()).size(), 2u) << "one row per full slot, none for the empty ones";

    SetInventory({nullptr, Craft(WeaponCraftType::SawBow), nullptr});
    Rebuild();
    EXPECT_EQ(Shown(), (std::vector<Row>{{"SawBow", "sprites/weapons/SawBow.png", "180", false}}));
}

}  // namespace
