#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "SavedProgress.h"
#include "app/Autoplay.h"
#include "engine/ui/Button.h"
#include "game/core/LevelManager.h"
#include "game/core/PlayStats.h"
#include "game/core/SaveManager.h"
#include "game/ui/UiManagerSystem.h"

using namespace engine;
using Zanthe::UiSystem::UiManagerSystem;

namespace {

constexpr int kLastLevel = 6;
/// The build index play wraps to after the last level: the first returnable one.
constexpr int kWrapsTo = 2;

/// The success panel's NEXT: the button whose press the data binds to the next level.
Button* NextButton() {
    GameObject* panel = UiManagerSystem::Instance()->GetTargetUiPanelObject(UiPanelType::SuccessPanel);
    if (!panel || !panel->activeInHierarchy()) return nullptr;
    for (Button* button : panel->GetComponentsInChildren<Button>())
        for (const UiCallBinding& binding : button->onClickBindings())
            if (binding.function == "NextButton") return button;
    return nullptr;
}

/// A stretch of the six levels, played in order from the record a player brings to its first
/// level. The six in one go take the sanitized build minutes, so they are played in
/// stretches, the later ones from the record the bot's own run of the levels before reached:
/// the weapons it held, and the money it had earned by then, unspent, for it to shop with.
struct CampaignPart {
    const char* name;
    int firstLevel;
    int lastLevel;
    std::vector<WeaponCraftType> weapons;  // empty with firstLevel 1: a new game
    WeaponCraftType equipped = WeaponCraftType::SawBow;
    int money = 0;
    /// The game time the bot may take for the stretch: its measured time and about a third more.
    /// The README's time for the six levels, 875 s, is the sum of these.
    double seconds = 0.0;
};

/// Test names and failures name the stretch.
void PrintTo(const CampaignPart& part, std::ostream* out) { *out << part.name; }

const std::vector<WeaponCraftType> kKitAfterLevel3 = {WeaponCraftType::ShovelOil, WeaponCraftType::BowMinigun, WeaponCraftType::SawBow,
                                                      WeaponCraftType::SawMinigun, WeaponCraftType::MingiunShovel};
const std::vector<WeaponCraftType> kKitAfterLevel4 = {WeaponCraftType::ShovelOil,  WeaponCraftType::BowMinigun, WeaponCraftType::SawBow,
                                                      WeaponCraftType::SawMinigun, WeaponCraftType::BowOil,     WeaponCraftType::MingiunShovel};

const CampaignPart kParts[] = {
    {"LevelsOneToThreeFromANewGame", 1, 3, {}, WeaponCraftType::SawBow, 0, 380.0},
    {"LevelFour", 4, 4, kKitAfterLevel3, WeaponCraftType::SawBow, 300, 220.0},
    {"LevelFive", 5, 5, kKitAfterLevel4, WeaponCraftType::SawBow, 747, 175.0},
    {"LevelSixAndTheWrap", 6, 6, kKitAfterLevel4, WeaponCraftType::SawBow, 1398, 100.0},
};

}  // namespace

class ShippedCampaign : public GameFixture, public ::testing::WithParamInterface<CampaignPart> {
protected:
    /// The record of a player who has played the levels before `part`'s first, as the bot did.
    void BringRecord(const CampaignPart& part) {
        Boot();
        if (part.firstLevel == 1) return;
        world->RunFrames(2);  // the first level's start lays out the inventory's slots
        SaveState& record = SaveManager::Instance()->SaveState;
        record.LastLevelIndex = part.firstLevel;
        record.LevelCounter = part.firstLevel;
        record.MoneyAmount = part.money;
        size_t slot = 0;
        for (WeaponCraftType type : part.weapons) {
            ASSERT_LT(slot, record.Inventory->InventorySlots.size()) << "the inventory holds the kit";
            record.Inventory->InventorySlots[slot]->Weapon = std::make_shared<WeaponCraft>(type);
            record.Inventory->InventorySlots[slot]->IsSlotFull = true;
            if (type == part.equipped) record.LastSelectedWeapon = record.Inventory->InventorySlots[slot]->Weapon;
            ++slot;
        }
        SaveManager::Instance()->Save();
        Boot();
    }
};

// The whole money loop over the shipped levels, as a player plays them over several
// sittings: the bot wins each level at its first try and taps NEXT, the program is closed
// and started again on the same save folder, and the record comes back as it was saved:
// money, upgrades, weapons and the level to play, which after the last level is the first
// returnable one. The stretch stays within its share of the time the README states.
TEST_P(ShippedCampaign, TheBotWinsEachLevelInOrderAndTheRecordSavedAfterItComesBack) {
    const CampaignPart& part = GetParam();
    PlayStats::Current().Reset();
    BringRecord(part);
    if (HasFatalFailure()) return;
    double total = 0.0;
    for (int level = part.firstLevel; level <= part.lastLevel; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        app::Autoplay bot;
        while (world->secondsSimulated() < part.seconds && bot.Step(*world)) world->RunFrames(1);
        ASSERT_EQ(bot.outcome(), "level " + std::to_string(level) + " won");
        ASSERT_EQ(world->scenes().activeScene().buildIndex(), level) << "the levels are played in build order";
        total += bot.levelsPlayed().back().seconds;

        Button* next = NextButton();
        ASSERT_NE(next, nullptr) << "a won level offers NEXT";
        next->Press();
        world->RunFrames(2);
        const SavedProgress saved = ReadProgress();
        EXPECT_EQ(saved.lastLevelIndex, level == kLastLevel ? kWrapsTo : level + 1);
        EXPECT_EQ(saved.levelCounter, level + 1);

        Boot();
        world->RunFrames(2);
        EXPECT_EQ(ReadProgress(), saved) << "the record saved after the level comes back at the next start";
        EXPECT_EQ(world->scenes().activeScene().buildIndex(), saved.lastLevelIndex);
        EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelOpened);
    }
    EXPECT_LE(total, part.seconds);
    const PlayStats& stats = PlayStats::Current();
    EXPECT_GT(stats.BrainsSold, 0) << "the bot sells";
    EXPECT_FALSE(stats.UpgradesBought.empty()) << "and buys";
    if (part.firstLevel == 1) {
        EXPECT_GT(stats.Merges, 0) << "and merges, given two base weapons";
    }
    std::printf("campaign: %s in %.2f s of game time\n", part.name, total);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ShippedCampaign, ::testing::ValuesIn(kParts),
                         [](const ::testing::TestParamInfo<CampaignPart>& info) { return std::string(info.param.name); });
