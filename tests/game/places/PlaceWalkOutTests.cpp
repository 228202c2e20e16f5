/*
 * Plays the places through touch alone: a finger on the joystick walks the character and taps
 * press the buttons. One test equips a weapon on the craft screen and then walks out, which needs
 * the joystick to outlive the closed game panel. The other reads the list of shipped levels and,
 * in each, walks from the start to all four places and back.
 */
#include <glm/gtx/norm.hpp>

#include "engine/data/DataLibrary.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/places/PlaceCraft.h"
#include "game/places/PlaceSeller.h"
#include "game/places/PlaceUpgradePlayer.h"
#include "game/places/PlaceUpgradeWeapon.h"
#include "game/ui/UiInventory.h"
#include "game/weapons/PlayerAttackSystem.h"
#include "game/weapons/Weapon.h"
#include "places/ShippedPlaces.h"

namespace {

using P = UiPanelType;

/// The character steered by one finger on the joystick, as a player walks.
class WalkOut : public ShippedPlaces {
protected:
    // A failed ASSERT returns only from this helper, not from the test that called it. The path is
    // looked up relative to `under`.
    void Tap(const char* path, engine::Transform* under) {
        engine::Transform* t = under->Find(path);
        ASSERT_NE(t, nullptr) << path;
        TapCentreOf(t->gameObject());
    }
};

TEST_F(WalkOut, AfterEquippingOnTheCraftScreenTheCharacterStillWalksOutOfThePlace) {
    BootLevel();
    auto& slots = SaveManager::Instance()->SaveState.Inventory->InventorySlots;
    slots[1]->Weapon = std::make_shared<WeaponSolo>(WeaponType::Saw);
    slots[1]->IsSlotFull = true;
    PlaceCollision* craft = PlaceOf<PlaceCraft>()->PlaceCollision();
    ASSERT_TRUE(WalkTo(craft->transform().position()));
    ASSERT_TRUE(craft->IsPlayerInside());
    ASSERT_EQ(LevelManager::CurrentLevelState, LevelState::LevelStarted);
    EXPECT_EQ(OpenPanels(), (std::vector{P::GamePanel, P::ScorePanel, P::PlaceCraftPanel}));

    // The screen gives way for a second after the equip, then comes back alone.
    engine::Transform* screen = &ui->GetTargetUiPanelObject(P::PlaceCraftPanel)->transform();
    // Taps land at a control's place on the screen, so the tab holding the rows is opened before a
    // row's button is pressed.
    Tap("Tabs/InventoryTab", screen);
    engine::Transform* rows = ui->UiInventory()->InventorySlotParent();
    ASSERT_EQ(rows->children().size(), 2u);
    // Row 1 is the Saw put into slot 1 above.
    Tap("EquipButton", rows->children()[1]);
    EXPECT_EQ(player->PlayerAttackSystem()->ActiveWeapon()->WeaponName, "Saw");
    // 1.1 s comes to 66 frames, just past the second for which the screen is away.
    Seconds(1.1f);
    ASSERT_EQ(OpenPanels(), (std::vector{P::PlaceCraftPanel}));
    EXPECT_TRUE(ui->JoystickUiGO->activeInHierarchy()) << "the joystick is no part of the closed game panel";

    const glm::vec3 pad = craft->transform().position();
    ASSERT_TRUE(WalkTo(pad + glm::vec3(4.0f, 0.0f, 2.0f))) << "the character could not walk";
    EXPECT_FALSE(craft->IsPlayerInside());
    EXPECT_EQ(OpenPanels(), (std::vector{P::GamePanel, P::ScorePanel}));
}

// Every place of every shipped level can be walked to from the start and opens its screen.
TEST_F(WalkOut, EveryPlaceOfEveryLevelIsReachedOnFootFromTheStart) {
    std::vector<std::string> levels;
    {
        // This world serves only to read the build list; the inner scope ends it before a level is
        // booted.
        engine::WorldOptions options;
        options.dataDir = HORDEHAUL_SOURCE_DATA_DIR;
        engine::World probe(options);
        std::string error;
        ASSERT_TRUE(probe.data()->LoadBuildList(levels, error)) << error;
        levels.erase(levels.begin());  // the start scene
    }
    ASSERT_GE(levels.size(), 3u);
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        Boot(level);
        world->RunFrames(2);
        // BootLevel boots without naming a level, so the handles are fetched here for each level
        // instead. `body` stays unset, which WalkTo does not need, though Teleport would.
        ui = Zanthe::UiSystem::UiManagerSystem::TryInstance();
        player = LevelReferences::Instance()->Player();
        const glm::vec3 start = player->transform().position();
        for (Place* place : std::vector<Place*>{PlaceOf<PlaceSeller>(), PlaceOf<PlaceCraft>(), PlaceOf<PlaceUpgradePlayer>(),
                                                PlaceOf<PlaceUpgradeWeapon>()}) {
            SCOPED_TRACE(place->gameObject().name());
            EXPECT_TRUE(WalkTo(place->PlaceCollision()->transform().position()));
            EXPECT_TRUE(place->PlaceCollision()->IsPlayerInside());
            EXPECT_EQ(OpenPanels().size(), 3u) << "its screen over the play panels";
            // Going back to the start leaves the place before the next one is tried. The wider 1 m
            // limit is enough, as only the zones need an exact arrival.
            EXPECT_TRUE(WalkTo(start, 1.0f));
        }
    }
}

}  // namespace
