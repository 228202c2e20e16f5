/*
 * Checks how the character's health drives its fill bar, the end of the level and the refill in a
 * heal zone. The fixture fetches the health component and the bar image once the level is built;
 * the tests then set health directly or let the zone raise it. Death passes from the health
 * component to LevelManager, and the fail panel follows after a delay.
 */
#include "PlayerLevel.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "game/core/SaveManager.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerWorldCanvas.h"

using namespace engine;

namespace {

class PlayerHealthTest : public PlayerLevel {
protected:
    // Hides the base version and calls it first, since `player` is set there.
    void BuildLevel() {
        PlayerLevel::BuildLevel();
        health = player->PlayerHealth();
        ASSERT_NE(health, nullptr);
        ASSERT_NE(player->PlayerWorldCanvas(), nullptr);
        bar = player->PlayerWorldCanvas()->FillImage();
        ASSERT_NE(bar, nullptr) << "the template wires its bar";
    }
    // Looks the panel up by path below the level root, which carries LevelReferences. A name that
    // is not found counts as not shown, and only the panel's own active flag is read.
    bool PanelShown(const char* name) {
        Transform* panel = LevelReferences::Instance()->transform().Find(std::string("UI/") + name);
        return panel && panel->gameObject().activeSelf();
    }

    PlayerHealth* health = nullptr;
    Image* bar = nullptr;
};

}  // namespace

TEST_F(PlayerHealthTest, StartsFullFromTheRecordAndTheBarShowsTheClampedFraction) {
    BuildLevel();
    const int full = SaveManager::Instance()->SaveState.PlayerUpgradeSettings->MaxHealth[0].MaxHealth;
    ASSERT_GT(full, 1);
    EXPECT_EQ(health->Health(), full);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);

    // With a full health of 100, for example, 60 fills 0.6, 1 fills 0.01 and 140 fills 1: only the
    // bar is clamped, the stored health keeps the 140.
    struct Case {
        int health;
        float fill;
    };
    for (Case c : {Case{full * 3 / 5, 0.6f}, Case{1, 1.0f / static_cast<float>(full)}, Case{full + 40, 1.0f}}) {
        health->SetPlayerHealth(c.health);
        EXPECT_EQ(health->Health(), c.health);
        EXPECT_NEAR(bar->fillAmount(), c.fill, 1e-6f) << "health " << c.health;
    }
    EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelOpened) << "1 is still alive";

    // A bought health level is read at once: the same health is now a smaller part of full.
    SaveManager::Instance()->SaveState.PlayerUpgradeSettings->CurrentMaxHealthLevel = 1;
    const int upgraded = health->FullHealth();
    ASSERT_GT(upgraded, full);
    health->SetPlayerHealth(full);
    EXPECT_NEAR(bar->fillAmount(), static_cast<float>(full) / static_cast<float>(upgraded), 1e-6f);
}

TEST_F(PlayerHealthTest, ZeroLosesTheLevelOnceAndTheFailPanelOpensHalfARealSecondLater) {
    BuildLevel();
    // A touch without an offset starts the level and leaves the character standing.
    Push({0, 0});
    world->RunFrames(1);
    ASSERT_EQ(LevelManager::CurrentLevelState, LevelState::LevelStarted);
    int finished = 0;
    // The handler captures the local counter by reference, so it must be unsubscribed before the
    // test returns.
    LevelManager::OnLevelFinished.Subscribe(this, [&] { ++finished; });
    Time::SetTimeScale(0.0f);

    health->SetPlayerHealth(0);  // exactly 0 is dead
    EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelFinished);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_FALSE(PanelShown("Joystick")) << "the finish hides the joystick";
    world->RunFrames(6);
    health->SetPlayerHealth(-35);  // another bite in the same moment
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);

    // The second bite came at 0.1 s. If it restarted the half second, the panel would open at 0.6
    // s and still be missing at the last check, 0.55 s after the first bite.
    RunSeconds(0.35f);  // 0.45 s after the first bite
    EXPECT_FALSE(PanelShown("FailPanel"));
    EXPECT_TRUE(PanelShown("GamePanel"));
    RunSeconds(0.1f);
    EXPECT_TRUE(PanelShown("FailPanel")) << "real time: the frozen game still shows it";
    EXPECT_FALSE(PanelShown("GamePanel")) << "it closes the others";
    LevelManager::OnLevelFinished.Unsubscribe(this);
    EXPECT_EQ(finished, 1);
}

TEST_F(PlayerHealthTest, AHealZoneRefillsTheTaggedCharacterStepByStepInAFifthOfASecond) {
    BuildLevel();
    std::string error;
    auto zoneTemplate = world->data()->Template("templates/HealZone.json", error);
    ASSERT_TRUE(zoneTemplate) << error;
    GameObject* zone = Instantiate(*zoneTemplate);
    zone->transform().SetPosition({8, 0, 0});
    world->RunFrames(2);
    const int full = health->FullHealth();

    // Only the "_Player" tag counts.
    player->gameObject().SetTag("Untagged");
    health->SetPlayerHealth(full / 2);
    player->transform().SetPosition({8, 0, 0});
    // 20 frames are longer than a whole refill, so unchanged health shows that the zone ignored
    // the character.
    world->RunFrames(20);
    EXPECT_EQ(health->Health(), full / 2);
    player->transform().SetPosition({0, 0, 0});
    world->RunFrames(3);

    player->gameObject().SetTag("_Player");
    player->transform().SetPosition({8, 0, 0});
    std::vector<int> seen{health->Health()};
    int firstRise = -1, fullAt = -1;
    for (int frame = 0; frame < 24; ++frame) {
        world->RunFrames(1);
        if (health->Health() != seen.back()) seen.push_back(health->Health());
        if (firstRise < 0 && health->Health() > full / 2) firstRise = frame;
        if (fullAt < 0 && health->Health() == full) fullAt = frame;
        EXPECT_NEAR(bar->fillAmount(), static_cast<float>(health->Health()) / static_cast<float>(full), 1e-6f);
    }
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // The starting value is in the list too, so six entries mean at least five rises.
    EXPECT_GE(seen.size(), 6u) << "step by step, not one jump";
    ASSERT_GE(firstRise, 0);
    ASSERT_GE(fullAt, 0);
    EXPECT_LE(firstRise, 3) << "the contact is found within a step or two";
    // The first rise belongs to the first of the 12 frames, so full health comes 11 frames later,
    // give or take one.
    EXPECT_NEAR(fullAt - firstRise, 11, 1) << "0.2 s is 12 frames";
}
