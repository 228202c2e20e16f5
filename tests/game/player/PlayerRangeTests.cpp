#include "CombatLevel.h"
#include "engine/physics/Rigidbody.h"
#include "game/weapons/Weapon.h"

namespace combattest {
namespace {

class PlayerRangeTest : public CombatLevel {
protected:
    static void MoveTo(Zombie* zombie, glm::vec3 at) { zombie->transform().SetPosition(at + glm::vec3(0, 1, 0)); }
};

TEST_F(PlayerRangeTest, TheNearestListedZombieBecomesTheTargetEveryHalfSecond) {
    // All start far out; each is walked in when the case needs it. The level is not
    // started, so nobody chases.
    BuildLevel({{15, 0, 15}, {-15, 0, 15}, {15, 0, -15}, {-15, 0, -15}});
    Zombie *first = zombies[0], *nearer = zombies[1], *twinA = zombies[2], *twinB = zombies[3];
    Seconds(0.6f);
    EXPECT_FALSE(attack->TargetZombie) << "nobody in range";

    MoveTo(first, {2.5f, 0, 0});
    Seconds(0.1f);
    MoveTo(nearer, {0, 0, 1.5f});
    Seconds(0.6f);
    ASSERT_EQ(range->_zombiesInRange.size(), 2u);
    EXPECT_EQ(range->_zombiesInRange[0].Get(), first) << "listed in order of entry";
    EXPECT_EQ(attack->TargetZombie.Get(), nearer) << "the nearer one wins, whoever came first";

    // Equal distances: the one that entered first.
    MoveTo(first, {15, 0, 15});
    MoveTo(nearer, {-15, 0, 15});
    Seconds(0.1f);
    MoveTo(twinA, {2, 0, 0});
    Seconds(0.1f);
    MoveTo(twinB, {-2, 0, 0});
    Seconds(0.6f);
    EXPECT_EQ(attack->TargetZombie.Get(), twinA);

    // The last ones leave: the next choice is none.
    MoveTo(twinA, {15, 0, -15});
    MoveTo(twinB, {-15, 0, -15});
    Seconds(0.6f);
    EXPECT_TRUE(range->_zombiesInRange.empty());
    EXPECT_FALSE(attack->TargetZombie);

    // A zombie at 0 health walking in is not listed.
    first->ZombieHealth()->Health = 0;
    MoveTo(first, {1.5f, 0, 0});
    Seconds(0.6f);
    EXPECT_TRUE(range->_zombiesInRange.empty());
    EXPECT_FALSE(attack->TargetZombie);
}

TEST_F(PlayerRangeTest, TheRadiusFollowsTheWeaponsKindAndTheRadiusLevel) {
    BuildLevel({});
    PlayerUpgradeSettings& upgrades = *SaveManager::Instance()->SaveState.PlayerUpgradeSettings;
    // Numbered by Level, in an order that is not their position, so the lookup is by number.
    upgrades.MaxRadius = {{0, 4.0f, 0}, {2, 5.2f, 240}, {1, 4.6f, 60}};
    struct Case {
        std::shared_ptr<Weapon> weapon;
        int radiusLevel;
        float scale;
    };
    const Case cases[] = {
        {std::make_shared<WeaponSolo>(WeaponType::Bow), 0, 4.0f},           // Normal
        {std::make_shared<WeaponSolo>(WeaponType::Bow), 2, 5.2f},           // Normal, level 2 by its number
        {std::make_shared<WeaponSolo>(WeaponType::Saw), 2, 2.0f},           // Close, whatever the level
        {std::make_shared<WeaponCraft>(WeaponCraftType::SawWheelChair), 0, 0.0f},  // None: nothing can enter
        {std::make_shared<WeaponCraft>(WeaponCraftType::BowOil), 1, 4.6f},  // a craft of kind Normal
        {nullptr, 0, 1.0f},                                                 // neither kind
        {std::make_shared<WeaponSolo>(WeaponType::Bow), 7, 1.0f},           // no radius entry has that Level
    };
    for (const Case& c : cases) {
        upgrades.CurrentMaxRadiusLevel = c.radiusLevel;
        range->SetScale(c.weapon.get());
        EXPECT_EQ(range->transform().localScale(), glm::vec3(c.scale))
            << (c.weapon ? c.weapon->WeaponName : "none") << " at radius level " << c.radiusLevel;
    }
    EXPECT_EQ(log.Count("no entry with Level 7"), 1) << "the missing radius level is said";
}

TEST_F(PlayerRangeTest, AttackingStopsInsideAToggleZoneAndResumesOutside) {
    BuildLevel({}, {.extra = json::array({{{"name", "StartZone"},
                                          {"position", {0, 1, 0}},
                                          {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {4, 2, 4}}},
                                                          {{"type", "ToggleAttack"}}}}}})});
    attack->AllowAttack();
    Seconds(0.1f);
    EXPECT_TRUE(attack->IsAttackPrevented()) << "standing in the zone";
    player->transform().SetPosition({8, 0, 0});
    Seconds(0.1f);
    EXPECT_FALSE(attack->IsAttackPrevented()) << "left the zone";
    player->transform().SetPosition({0, 0, 0});
    Seconds(0.1f);
    EXPECT_TRUE(attack->IsAttackPrevented()) << "back in";
}

}  // namespace
}  // namespace combattest
