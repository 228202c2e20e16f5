#include "ScreenFixture.h"
#include "game/audio/GameSound.h"
#include "game/core/DataFault.h"
#include "game/core/LevelReferences.h"
#include "game/framework/InputManager.h"
#include "game/player/Player.h"
#include "game/ui/UiInventory.h"
#include "game/ui/UiInventorySlot.h"
#include "game/ui/UiWeaponCraftManager.h"
#include "game/ui/WeaponSoloToBeMergedUi.h"
#include "game/weapons/PlayerAttackSystem.h"

using namespace engine;
using Zanthe::UiSystem::UiWeaponCraftManager;

namespace {

class CraftScreen : public ScreenFixture {
protected:
    void BootToCraft(const std::vector<std::shared_ptr<Weapon>>& inventory) {
        BootToLevel();
        SetInventory(inventory);
        craft = ui->UiWeaponCraftManager();
        ASSERT_NE(craft, nullptr);
        ASSERT_EQ(craft->WeaponSoloToBeMergedUis.size(), 2u);
        craft->UpdateCurrentAvailableInventorySlots();
        ui->OpenUiPanel(UiPanelType::PlaceCraftPanel, false);
        panel = Panel(UiPanelType::PlaceCraftPanel);
    }
    WeaponSoloToBeMergedUi* Slot(int i) const { return craft->WeaponSoloToBeMergedUis[i].Get(); }
    std::string Shows(int i) const { return Slot(i)->ActiveWeaponSolo ? Slot(i)->ActiveWeaponSolo->WeaponName : "-"; }
    std::string Preview() const { return PictureOf(craft->TargetImage()); }
    /// Points a merge slot at an entry of the available list, as stepping would.
    void Point(int i, int index) { craft->SetActiveWeaponToUi(*Slot(i), index); }
    std::vector<std::string> Available() const {
        std::vector<std::string> names;
        for (const auto& entry : craft->CurrentAvailableInventorySlots()) names.push_back(entry.InventorySlot->Weapon->WeaponName);
        return names;
    }

    UiWeaponCraftManager* craft = nullptr;
    GameObject* panel = nullptr;
};

const std::vector<WeaponType> kFive{WeaponType::Saw, WeaponType::Bow, WeaponType::Minigun, WeaponType::Shovel, WeaponType::Oil};

TEST_F(CraftScreen, ArrowsStepAMergeSlotPastTheOtherSlotsEntry) {
    struct Case {
        int n;          // base weapons available
        int pressed;    // merge slot whose arrow is pressed
        int i, o;       // its index and the other slot's
        bool up;
        int expected;   // its index afterwards
    };
    const Case cases[] = {
        {3, 0, 0, 2, true, 0},   // the other slot holds the last entry: up goes to 0
        {3, 0, 0, 2, false, 1},  // down from the start to the last, which is taken: one before it
        {5, 0, 1, 3, false, 4},  // down from entry 1 goes to the last, not to 0
        {5, 0, 1, 3, true, 2},
        {5, 0, 2, 3, true, 4},   // skips the other slot's entry
        {5, 0, 4, 3, true, 0},   // past the end wraps to 0
        {5, 0, 4, 0, true, 1},   // ... or to 1 when 0 is taken
        {5, 0, 4, 3, false, 2},  // down skips the other slot's entry
        {5, 0, 3, 1, false, 2},
        {2, 0, 0, 1, true, 0},
        {2, 1, 1, 0, false, 1},  // last entry is not the other slot's 0
        {1, 1, 0, 0, false, 0},  // nowhere to go: nothing happens
        {1, 1, 0, 0, true, 1},   // outside the list: the slot shows empty
        {0, 0, 0, 1, true, 0},
    };
    std::vector<std::shared_ptr<Weapon>> inventory;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " slot " << c.pressed << " at " << c.i << ", other at " << c.o
                                        << (c.up ? " up" : " down"));
        inventory.clear();
        for (int k = 0; k < c.n; ++k) inventory.push_back(Solo(kFive[k]));
        inventory.push_back(Craft(WeaponCraftType::SawBow));  // crafted weapons are never offered
        if (!craft) BootToCraft(inventory);
        else SetInventory(inventory);
        craft->UpdateCurrentAvailableInventorySlots();
        ASSERT_EQ(static_cast<int>(craft->CurrentAvailableInventorySlots().size()), c.n);
        Point(c.pressed, c.i);
        Point(1 - c.pressed, c.o);
        Tap(ButtonAt(&Slot(c.pressed)->gameObject(), c.up ? "Up" : "Down"));
        EXPECT_EQ(Slot(c.pressed)->InventoryIndex, c.expected);
        EXPECT_EQ(Slot(1 - c.pressed)->InventoryIndex, c.o);
        const bool inList = c.expected >= 0 && c.expected < c.n;
        EXPECT_EQ(Shows(c.pressed), inList ? WeaponSolo(kFive[c.expected]).WeaponName : "-");
    }
}

TEST_F(CraftScreen, MergingTradesTheTwoShownWeaponsForTheirCraftEquipsAndSavesIt) {
    BootToCraft({Solo(WeaponType::Bow), Solo(WeaponType::Shovel), Solo(WeaponType::Saw), nullptr});
    EXPECT_EQ(Available(), (std::vector<std::string>{"Bow", "Shovel", "Saw"}));
    Point(0, 2);
    EXPECT_EQ(Preview(), "sprites/ui/empty_slot.png") << "one ingredient: nothing to preview";
    Point(1, 0);
    EXPECT_EQ(Preview(), "sprites/weapons/SawBow.png");
    EXPECT_EQ(PictureOf(Slot(0)->GetComponent<Image>()), "sprites/weapons/Saw_0.png");

    Tap(ButtonAt(panel, "Areas/MergeArea/MergeButton"));
    EXPECT_EQ(InventoryNames(), (std::vector<std::string>{"SawBow", "Shovel", "-", "-"}));
    EXPECT_EQ(LevelReferences::Instance()->Player()->PlayerAttackSystem()->ActiveWeapon()->WeaponName, "SawBow");
    EXPECT_EQ(GameSound::StartCount(SoundEvent::Merge), 1);
    EXPECT_EQ(Available(), std::vector<std::string>{"Shovel"});
    EXPECT_EQ(Shows(0), "-");
    EXPECT_EQ(Shows(1), "-");
    EXPECT_EQ(Preview(), "sprites/weapons/SawBow.png") << "the preview stays until a slot is stepped";
    EXPECT_EQ(OpenPanels(), std::vector{UiPanelType::GamePanel});
    EXPECT_TRUE(InputManager::Instance()->PreventInput());
    Seconds(1.05f);
    EXPECT_EQ(OpenPanels(), std::vector{UiPanelType::PlaceCraftPanel});

    Boot();  // the merge is in the store
    world->RunFrames(2);
    save = &SaveManager::Instance()->SaveState;
    EXPECT_EQ(InventoryNames(), (std::vector<std::string>{"SawBow", "Shovel", "-", "-"}));
    EXPECT_EQ(save->LastSelectedWeapon->WeaponName, "SawBow");
}

TEST_F(CraftScreen, TheRecipeIsFoundInEitherOrderAndAPairWithoutOneMergesNothing) {
    BootToCraft({Solo(WeaponType::Bow), Solo(WeaponType::Saw), Solo(WeaponType::Bow)});
    Point(0, 0);
    Point(1, 1);
    EXPECT_EQ(Preview(), "sprites/weapons/SawBow.png") << "stored as (Saw, Bow)";
    EXPECT_EQ(craft->ActiveWeaponCraft()->WeaponName, "SawBow");

    Point(1, 2);  // two of one type have no recipe
    EXPECT_EQ(Preview(), "sprites/ui/empty_slot.png");
    craft->MergeButton();
    EXPECT_EQ(InventoryNames(), (std::vector<std::string>{"Bow", "Saw", "Bow"}));
}

TEST_F(CraftScreen, WithOneBaseWeaponOnlyNothingCanBeMerged) {
    BootToCraft({Solo(WeaponType::Shovel), Craft(WeaponCraftType::SawBow), nullptr});
    Tap(ButtonAt(panel, "Tabs/MergeTab"));  // the tab fills the slots from the start of the list
    EXPECT_EQ(Shows(0), "Shovel");
    EXPECT_EQ(Shows(1), "-");
    EXPECT_EQ(Preview(), "sprites/ui/empty_slot.png");
    craft->MergeButton();
    EXPECT_EQ(InventoryNames(), (std::vector<std::string>{"Shovel", "SawBow", "-"}));
    EXPECT_EQ(OpenPanels(), (std::vector{UiPanelType::GamePanel, UiPanelType::PlaceCraftPanel, UiPanelType::ScorePanel}))
        << "no celebration";
}

TEST_F(CraftScreen, AWeaponThatLeftTheInventoryIsNotMerged) {
    BootToCraft({Solo(WeaponType::Saw), Solo(WeaponType::Bow), nullptr});
    craft->SetAfterUpdate();
    ASSERT_EQ(Preview(), "sprites/weapons/SawBow.png");
    // Sold meanwhile, and another Bow picked up: same type, not the weapon the slot took.
    save->Inventory->InventorySlots[1]->Weapon = Solo(WeaponType::Bow);
    craft->MergeButton();
    EXPECT_EQ(InventoryNames(), (std::vector<std::string>{"Saw", "Bow", "-"}));
}

TEST_F(CraftScreen, TabsBringTheirAreaToTheFrontAndTheInventoryTabRefreshesItsRows) {
    BootToCraft({Solo(WeaponType::Shovel), Solo(WeaponType::Saw)});
    Transform* areas = panel->transform().Find("Areas");
    auto front = [&] { return areas->children().back()->gameObject().name(); };
    EXPECT_EQ(front(), "MergeArea");
    Tap(ButtonAt(panel, "Tabs/InventoryTab"));
    EXPECT_EQ(front(), "InventoryArea");
    EXPECT_EQ(Rows(ui->UiInventory()->InventorySlotParent()).size(), 2u);
    Tap(ButtonAt(panel, "Tabs/MergeTab"));
    EXPECT_EQ(front(), "MergeArea");
    EXPECT_EQ(areas->children().size(), 2u);
}

TEST_F(CraftScreen, AnArrowBoundToNoMergeSlotIsSaidOnceAndTheOtherArrowsStillStep) {
    BootToCraft({Solo(WeaponType::Saw), Solo(WeaponType::Bow), Solo(WeaponType::Oil)});
    DataFault::Forget();
    log.Clear();
    craft->SetAfterUpdate();
    craft->UpButton(panel);  // a designer's slip: the panel itself, not a merge slot
    craft->DownButton(nullptr);
    EXPECT_EQ(log.Count("names no object with a WeaponSoloToBeMergedUi"), 1);
    EXPECT_EQ(Slot(0)->InventoryIndex, 0);
    EXPECT_EQ(Slot(1)->InventoryIndex, 1);
    Tap(ButtonAt(&Slot(1)->gameObject(), "Up"));
    EXPECT_EQ(Shows(1), "Oil");
}

}  // namespace
