/*
 * Moves the character onto and off the zones of the shipped places and checks what follows: the
 * open panels, the held horde, refreshed screens and animator speeds. Each test boots the level,
 * gets a place by type and goes through its PlaceCollision, then runs a few frames so that physics
 * can report the contact before anything is read. Changes to the inventory and the upgrade tracks
 * are made straight in the save record shared with the game, so a test sees them on a screen or in
 * the animator only once the place has passed them on.
 */
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/data/DataLibrary.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneManager.h"
#include "game/places/PlaceCraft.h"
#include "game/places/PlaceSeller.h"
#include "game/places/PlaceUpgradePlayer.h"
#include "game/places/PlaceUpgradeWeapon.h"
#include "game/player/PlayerAnimation.h"
#include "game/ui/UiInventory.h"
#include "game/ui/UiSell.h"
#include "game/ui/UiWeaponCraftManager.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieContorller.h"
#include "game/zombies/ZombieMovement.h"
#include "places/ShippedPlaces.h"

namespace {

using P = UiPanelType;

/// Remembers the colliders its object's triggers touched.
class TouchRecorder : public engine::Component {
public:
    std::vector<engine::GameObject*> touched;
    // Appends on each entry, so an object touched twice is listed twice; the test only looks for
    // the zone among the entries.
    void OnTriggerEnter(engine::Collider& other) override { touched.push_back(&other.gameObject()); }
};

class Places : public ShippedPlaces {
protected:
    /// -1 when the horde disagrees.
    int ZombiesHeld() const {
        const auto& zombies = LevelReferences::Instance()->ZombieContorller()->Zombies();
        // The first zombie sets the value the rest must match, so the level needs at least one.
        // The result is 1 when all are held and 0 when none is.
        const int held = zombies.front()->ZombieMovement()->PreventMovement();
        for (const auto& z : zombies)
            if (z->ZombieMovement()->PreventMovement() != static_cast<bool>(held)) return -1;
        return held;
    }
};

TEST_F(Places, EachZoneOpensItsScreenOverThePlayPanelsAndLeavingShowsExactlyThePlayPanels) {
    BootLevel();
    struct Case {
        Place* place;
        UiPanelType panel;
    };
    // The places exist only once the level is booted, so the cases are built here rather than in a
    // static table.
    for (Case c : {Case{PlaceOf<PlaceCraft>(), P::PlaceCraftPanel}, Case{PlaceOf<PlaceSeller>(), P::PlaceSellerPanel},
                   Case{PlaceOf<PlaceUpgradePlayer>(), P::PlaceUpgradePlayerPanel},
                   Case{PlaceOf<PlaceUpgradeWeapon>(), P::PlaceUpgradeWeaponPanel}}) {
        SCOPED_TRACE(c.place->gameObject().name());
        ASSERT_NE(c.place->PlaceCollision(), nullptr);
        EXPECT_EQ(c.place->PlaceCollision()->Place(), c.place);
        TeleportOnto(*c.place->PlaceCollision(), 3);
        EXPECT_TRUE(c.place->PlaceCollision()->IsPlayerInside());
        // OpenPanels sorts by enum value, so the expected list has to be written in enum order,
        // with the play panels first.
        EXPECT_EQ(OpenPanels(), (std::vector{P::GamePanel, P::ScorePanel, c.panel})) << "over the play panels, none closed";
        EXPECT_EQ(ZombiesHeld(), 1);

        TeleportAway(3);
        EXPECT_FALSE(c.place->PlaceCollision()->IsPlayerInside());
        EXPECT_EQ(OpenPanels(), (std::vector{P::GamePanel, P::ScorePanel}));
        EXPECT_EQ(ZombiesHeld(), 0);
    }
}

TEST_F(Places, EnteringTheSellerBringsEveryScreenUpToDateWhicheverPlaceItIs) {
    BootLevel();
    // Two weapons the screens have not seen yet: the record changed behind their backs.
    auto& slots = SaveManager::Instance()->SaveState.Inventory->InventorySlots;
    ASSERT_GE(slots.size(), 3u);
    // A slot needs both its weapon and its full flag; these writes go past the inventory's own
    // methods, so no screen hears of them.
    slots[1]->Weapon = std::make_shared<WeaponSolo>(WeaponType::Saw);
    slots[1]->IsSlotFull = true;
    slots[2]->Weapon = std::make_shared<WeaponCraft>(WeaponCraftType::SawBow);
    slots[2]->IsSlotFull = true;
    auto rows = [](const engine::Transform* parent) {
        int n = 0;
        // A row marked for destruction can still be among the children, so a rebuilt list would be
        // counted too high without this filter.
        for (const engine::Transform* child : parent->children()) n += !child->gameObject().IsMarkedForDestroy();
        return n;
    };
    // The starting point: one filled slot is on the sell screen. The two added weapons must make
    // it three, and only after the zone is entered.
    ASSERT_EQ(ui->UiSell()->UiSellSlots().size(), 1u);

    TeleportOnto(*PlaceOf<PlaceSeller>()->PlaceCollision(), 3);
    EXPECT_EQ(ui->UiSell()->UiSellSlots().size(), 3u) << "the sell screen";
    EXPECT_EQ(rows(ui->UiInventory()->InventorySlotParent()), 3) << "the inventory screen, though this is no craft place";
    // Of the three filled slots SawBow is a craft weapon, which leaves two base weapons on offer.
    EXPECT_EQ(ui->UiWeaponCraftManager()->CurrentAvailableInventorySlots().size(), 2u) << "the craft screen's base weapons";
}

TEST_F(Places, LeavingOneOfTwoOverlappingZonesLeavesOnlyThePlayPanelsThoughStillInTheOther) {
    BootLevel();
    Place* upgrade = PlaceOf<PlaceUpgradePlayer>();
    const glm::vec3 at = upgrade->transform().position();
    std::string error;
    auto craftTemplate = world->data()->Template("templates/places/PlaceCraft.json", error);
    ASSERT_NE(craftTemplate, nullptr) << error;
    // Zones of 1.6 m, 2 m apart: a strip where the character stands in both.
    Place* craft = engine::Instantiate(*craftTemplate, at + glm::vec3(2, 0, 0), glm::quat(1, 0, 0, 0))->GetComponent<Place>();
    // The new place gets a frame of its own before the character arrives, so that its zone is set
    // up when the contact comes.
    world->RunFrames(1);

    // Halfway between the centres the character is 1 m from each, inside both 1.6 m zones. Later,
    // at -1, it is still 1 m from the upgrade place but 3 m from the craft place, so only the
    // latter is left.
    Teleport(at + glm::vec3(1, 0, 0), 3);
    ASSERT_TRUE(upgrade->PlaceCollision()->IsPlayerInside());
    ASSERT_TRUE(craft->PlaceCollision()->IsPlayerInside());
    EXPECT_EQ(OpenPanels(), (std::vector{P::GamePanel, P::ScorePanel, P::PlaceCraftPanel, P::PlaceUpgradePlayerPanel}));

    Teleport(at + glm::vec3(-1, 0, 0), 3);
    EXPECT_TRUE(upgrade->PlaceCollision()->IsPlayerInside());
    EXPECT_FALSE(craft->PlaceCollision()->IsPlayerInside());
    // Leaving one zone closes the other's panel too. The character is still inside that zone, so
    // no new entry opens it again.
    EXPECT_EQ(OpenPanels(), (std::vector{P::GamePanel, P::ScorePanel}));
}

TEST_F(Places, AColliderBelowTheCharacterIsNoCharacter) {
    BootLevel();
    Place* craft = PlaceOf<PlaceCraft>();
    engine::GameObject* probe = engine::GameObject::Create("Probe");
    // The probe takes the character's layer and becomes its child, so neither layer nor parentage
    // can explain why the zone ignores it.
    probe->SetLayer(player->gameObject().layer());
    probe->transform().SetParent(&player->transform(), false);
    auto* sphere = probe->AddComponent<engine::SphereCollider>();
    sphere->SetIsTrigger(true);
    sphere->SetRadius(0.3f);
    auto* recorder = probe->AddComponent<TouchRecorder>();
    // Only the probe is put at the zone, 0.5 m above its centre; the character itself is not moved
    // there.
    probe->transform().SetPosition(craft->PlaceCollision()->transform().position() + glm::vec3(0, 0.5f, 0));
    world->RunFrames(3);

    // Without this check the two expectations below would also pass for a probe that never touched
    // the zone.
    ASSERT_NE(std::find(recorder->touched.begin(), recorder->touched.end(), &craft->PlaceCollision()->gameObject()),
              recorder->touched.end())
        << "the probe reached the zone";
    EXPECT_FALSE(craft->PlaceCollision()->IsPlayerInside());
    EXPECT_FALSE(PanelOpen(P::PlaceCraftPanel));
}

TEST_F(Places, TheWeaponUpgradePlaceGivesEveryAttackTheSpeedOfItsLevel) {
    BootLevel();
    engine::Animator* animator = player->PlayerAnimation()->Animator();
    ASSERT_NE(animator, nullptr);
    WeaponUpgradeSettings& tracks = *SaveManager::Instance()->SaveState.WeaponUpgradeSettings;
    // Pointers rather than copies: the levels raised further down must land in the save record
    // that the place reads.
    std::vector<WeaponUpgradeTrack*> all;
    for (auto& t : tracks.WeaponSoloUpgradeData) all.push_back(&t);
    for (auto& t : tracks.WeaponCraftUpgradeDatas) all.push_back(&t);
    ASSERT_EQ(all.size(), 28u);
    for (const WeaponUpgradeTrack* t : all)
        EXPECT_FLOAT_EQ(animator->GetFloat(t->AnimSpeedMultiplierParam), t->CurrentAttackSpeed()) << t->AnimSpeedMultiplierParam;

    // A speed level bought later reaches the animator when the place runs it again.
    for (WeaponUpgradeTrack* t : {all.front(), all.back()}) t->CurrentAttackSpeedLevel = static_cast<int>(t->AttackSpeedLevelsList.size()) - 1;
    // Changing the level alone does not touch the animator, so the place's function is called by
    // name to carry the new speeds over.
    ASSERT_TRUE(PlaceOf<PlaceUpgradeWeapon>()->gameObject().functions().Call("UpdateAnimationSpeeds"));
    for (const WeaponUpgradeTrack* t : {all.front(), all.back()}) {
        EXPECT_FLOAT_EQ(animator->GetFloat(t->AnimSpeedMultiplierParam), t->AttackSpeedLevelsList.back().AttackSpeed);
        // If the first and last speeds were equal, a stale first-level value in the animator would
        // pass the check above.
        EXPECT_NE(t->AttackSpeedLevelsList.back().AttackSpeed, t->AttackSpeedLevelsList.front().AttackSpeed) << "a level that shows";
    }
}

}  // namespace
