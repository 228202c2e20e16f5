/*
 * Boots the game to a level, gives the save a chosen set of weapons and checks what the inventory
 * screen makes of them. A test that reads rows first asks for a rebuild or opens the screen, since
 * changing the inventory in the save is not itself the rebuild. Pressing a row is followed from
 * the player's weapon and the save through the celebration to a second boot that reads the save
 * back.
 */
#include "ScreenFixture.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/GameSound.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/framework/InputManager.h"
#include "game/player/Player.h"
#include "game/ui/UiInventory.h"
#include "game/ui/UiInventorySlot.h"
#include "game/weapons/PlayerAttackSystem.h"
#include "game/weapons/WeaponUpgradeSettings.h"

using namespace engine;

namespace {

class InventoryScreen : public ScreenFixture {
protected:
    std::vector<UiInventorySlot*> RowSlots() const {
        std::vector<UiInventorySlot*> slots;
        for (GameObject* row : Rows(ui->UiInventory()->InventorySlotParent())) slots.push_back(row->GetComponent<UiInventorySlot>());
        return slots;
    }
    /// Weapon name and picture file of every row, in order.
    std::vector<std::pair<std::string, std::string>> Shown() const {
        std::vector<std::pair<std::string, std::string>> shown;
        for (UiInventorySlot* slot : RowSlots())
            shown.emplace_back(slot && slot->ActiveWeapon() ? slot->ActiveWeapon()->WeaponName : "<none>", PictureOf(slot->Image()));
        return shown;
    }
};

using Listed = std::vector<std::pair<std::string, std::string>>;

TEST_F(InventoryScreen, RowsShowEveryOwnedWeaponInSlotOrderWithABaseWeaponAtItsDamageLevel) {
    BootToLevel();
    save->WeaponUpgradeSettings->FindSolo(WeaponType::Shovel)->CurrentAttackDamageLevel = 2;
    // The empty middle slot must leave no gap: three slots give two rows. Damage level 2 picks
    // Shovel_2.png, while the crafted weapon's picture carries no level.
    SetInventory({Solo(WeaponType::Shovel), nullptr, Craft(WeaponCraftType::SawBow)});
    ui->UiInventory()->UpdateUiInventorySlot();
    world->RunFrames(1);
    EXPECT_EQ(Shown(), (Listed{{"Shovel", "sprites/weapons/Shovel_2.png"}, {"SawBow", "sprites/weapons/SawBow.png"}}));
    EXPECT_EQ(RowSlots()[0]->ActiveWeapon(), save->Inventory->InventorySlots[0]->Weapon) << "the slot's own weapon object";

    SetInventory({nullptr, nullptr, nullptr});
    ui->UiInventory()->UpdateUiInventorySlot();
    world->RunFrames(1);
    EXPECT_TRUE(Shown().empty()) << "no full slot, no rows";
}

TEST_F(InventoryScreen, TwoRebuildsInOneFrameLeaveOneSetOfRows) {
    BootToLevel();
    SetInventory({Solo(WeaponType::Shovel), Solo(WeaponType::Bow), nullptr});
    UiInventory* inventory = ui->UiInventory();
    inventory->UpdateUiInventorySlot();
    world->RunFrames(1);
    inventory->UpdateUiInventorySlot();
    // Three rebuilds of two weapons create six rows, and replaced rows stay children until the
    // frame ends. The count is therefore taken after a frame.
    inventory->UpdateUiInventorySlot();
    world->RunFrames(1);
    EXPECT_EQ(inventory->InventorySlotParent()->children().size(), 2u) << "the frame's end took both older sets";
    EXPECT_EQ(Shown().size(), 2u);
}

TEST_F(InventoryScreen, PressingARowEquipsItsWeaponThenTheScreenGivesWayForASecond) {
    BootToLevel();
    SetInventory({Solo(WeaponType::Shovel), Solo(WeaponType::Saw), nullptr});
    world->touch().InjectDown(0, {270, 300});  // the first touch starts the level
    world->RunFrames(1);
    world->touch().InjectUp(0);
    world->RunFrames(1);
    ASSERT_EQ(LevelManager::CurrentLevelState, LevelState::LevelStarted);

    ui->OpenUiPanel(UiPanelType::PlaceCraftPanel, false);
    GameObject* craft = Panel(UiPanelType::PlaceCraftPanel);
    Tap(ButtonAt(craft, "Tabs/InventoryTab"));
    ASSERT_EQ(RowSlots().size(), 2u);
    // Row 1 is the Saw, the second weapon given above.
    Tap(ButtonAt(&RowSlots()[1]->gameObject(), "EquipButton"));

    Player* player = LevelReferences::Instance()->Player();
    EXPECT_EQ(player->PlayerAttackSystem()->ActiveWeapon()->WeaponName, "Saw");
    EXPECT_EQ(save->LastSelectedWeapon->WeaponName, "Saw");
    EXPECT_EQ(GameSound::StartCount(SoundEvent::Equip), 1);
    EXPECT_EQ(OpenPanels(), std::vector{UiPanelType::GamePanel}) << "every other panel closes, the money counter too";

    // A finger dragging during the celebration moves nothing.
    const glm::vec3 before = player->transform().position();
    // This drag begins after the equip press, so it falls inside the celebration. The finger later
    // travels 220 units, yet the delta must read zero.
    world->touch().InjectDown(1, {270, 200});
    world->RunFrames(1);
    world->touch().InjectMove(1, {270, 420});
    Seconds(0.6f);
    EXPECT_TRUE(InputManager::Instance()->PreventInput());
    EXPECT_EQ(InputManager::DeltaVector(), glm::vec2(0.0f));
    EXPECT_LT(glm::distance(player->transform().position(), before), 0.01f);
    world->touch().InjectUp(1);

    // With the 0.6 s and the single frame above, this passes the one-second mark at which input
    // and the craft panel return.
    Seconds(0.4f);
    EXPECT_FALSE(InputManager::Instance()->PreventInput());
    EXPECT_EQ(OpenPanels(), std::vector{UiPanelType::PlaceCraftPanel}) << "the craft panel comes back alone";

    Boot();  // the next start of the program equips what this one saved
    world->RunFrames(2);
    // The player is looked up again because the pointer taken earlier belongs to the run before
    // this boot.
    EXPECT_EQ(LevelReferences::Instance()->Player()->PlayerAttackSystem()->ActiveWeapon()->WeaponName, "Saw");
}

TEST_F(InventoryScreen, ARowWithoutAWeaponEquipsNothing) {
    BootToLevel();
    SetInventory({Solo(WeaponType::Shovel)});
    // Made by hand rather than by a rebuild, so nothing has given the slot a weapon.
    GameObject* row = GameObject::Create("Row");
    UiInventorySlot* slot = row->AddComponent<UiInventorySlot>();
    // Sets a known pair of open panels, so a celebration, which leaves the game panel alone, would
    // show as a difference.
    ui->SetOpeningUiPanelsActive();
    slot->EquipButton();
    EXPECT_EQ(OpenPanels(), (std::vector{UiPanelType::GamePanel, UiPanelType::ScorePanel})) << "no celebration either";
    EXPECT_FALSE(InputManager::Instance()->PreventInput());
}

}  // namespace
