/*
 * Plays one path through the craft place by walking and tapping: enter it, open the inventory tab,
 * equip the second weapon, walk away. The list of open panels is checked after each stage, since a
 * screen left in the wrong state could keep the character from moving.
 */
#include <glm/gtx/norm.hpp>

#include "engine/input/TouchInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/places/PlaceCraft.h"
#include "game/ui/UiInventory.h"
#include "game/ui/UiInventorySlot.h"
#include "game/weapons/PlayerAttackSystem.h"
#include "places/ShippedPlaces.h"

namespace {

using P = UiPanelType;

/// The shipped level 1, played with one finger as a player would: walking on the joystick
/// and tapping the craft screen's buttons.
class CraftPlace : public ShippedPlaces {
protected:
    void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        TapCentreOf(button->gameObject());
    }
    // Gives null when the path or the Button on it is missing; Tap then reports the failure.
    engine::Button* ButtonAt(engine::GameObject* under, const char* path) const {
        engine::Transform* t = under->transform().Find(path);
        return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
    }
};

TEST_F(CraftPlace, AfterEquippingOnTheInventoryScreenTheCharacterWalksOutOfThePlace) {
    BootLevel();
    SaveState& save = SaveManager::Instance()->SaveState;
    auto saw = std::make_shared<InventorySlot>();
    saw->Weapon = std::make_shared<WeaponSolo>(WeaponType::Saw);
    saw->IsSlotFull = true;
    // Must happen before the place is entered, because entering fills the rows. Slot 0 keeps the
    // Shovel, and indexing adds no slot, so slot 1 has to exist already.
    save.Inventory->InventorySlots[1] = saw;  // picked up earlier in the level

    PlaceCollision* craft = PlaceOf<PlaceCraft>()->PlaceCollision();
    ASSERT_TRUE(WalkTo(craft->transform().position()));
    ASSERT_EQ(OpenPanels(), (std::vector{P::GamePanel, P::ScorePanel, P::PlaceCraftPanel}));

    engine::GameObject* panel = ui->GetTargetUiPanelObject(P::PlaceCraftPanel);
    Tap(ButtonAt(panel, "Tabs/InventoryTab"));
    engine::Transform* rows = ui->UiInventory()->InventorySlotParent();
    ASSERT_EQ(rows->children().size(), 2u) << "entering the place listed the Shovel and the Saw";
    // Rows follow the slot order, so row 1 is the Saw put into slot 1 above.
    Tap(ButtonAt(&rows->children()[1]->gameObject(), "EquipButton"));
    EXPECT_EQ(player->PlayerAttackSystem()->ActiveWeapon()->WeaponName, "Saw");
    Seconds(1.1f);
    ASSERT_EQ(OpenPanels(), std::vector{P::PlaceCraftPanel}) << "the craft screen is back alone";

    ASSERT_TRUE(WalkTo(craft->transform().position() + glm::vec3(4.0f, 0.0f, 2.0f))) << "the character could not walk";
    EXPECT_FALSE(craft->IsPlayerInside());
    EXPECT_EQ(OpenPanels(), (std::vector{P::GamePanel, P::ScorePanel}));
    EXPECT_EQ(player->PlayerAttackSystem()->ActiveWeapon()->WeaponName, "Saw");
}

}  // namespace
