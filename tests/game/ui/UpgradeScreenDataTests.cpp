/*
 * Tests what happens when the upgrade screens' data or rows lack a part. The first test writes a
 * throwaway data directory, mostly shipped files with one field cut out of each, runs the data
 * library's check over it and searches the joined faults for exact file and field paths. The
 * second test skips data files: it adds bare row components to a live world, counts the complaints
 * in the captured log and checks that buying still changes level and money. Both switch log echo
 * off through a static call, so each has to switch it back on before it ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/data/DataLibrary.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/core/DataFault.h"
#include "game/core/SaveManager.h"
#include "game/ui/UiPlayerUpgradeSlot.h"
#include "game/ui/UiWeaponUpgradeSlot.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

/// The shipped file with the first `from` taken out (or replaced).
std::string Without(const std::string& file, const std::string& from, const std::string& to = "") {
    // Reads from the source tree, so the cut copy follows the shipped file. If the shipped text is
    // reworded or reindented, `from` is no longer found and the expectation below fails.
    std::string text = Read(fs::path(HORDEHAUL_SOURCE_DATA_DIR) / file);
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << file << " has no " << from;
    // Only the first match is replaced, so `from` has to hold enough text to pick out the right
    // entry. When nothing matches, the file comes back whole and the test carries on, already
    // marked as failed.
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

}  // namespace

// What --check-data says of the screens' data when a designer leaves something out.
TEST(UpgradeScreenData, TheCheckNamesFileAndFieldOfEveryRowOrPriceLeftOut) {
    // The process id keeps test runs going on at the same time out of each other's directory; the
    // removal clears leftovers from an earlier run that had the same id.
    const fs::path data = fs::temp_directory_path() / ("hh-upgrade-data-" + std::to_string(::getpid()));
    fs::remove_all(data);
    Write(data / "templates/ui/WeaponUpgradeRow.json", Without("templates/ui/WeaponUpgradeRow.json", R"("_image": "Picture",)"));
    Write(data / "templates/ui/PlayerUpgradeRow.json",
          Without("templates/ui/PlayerUpgradeRow.json", R"(, "_priceText": "BuyButton/Price")"));
    // A valid template that holds only a RectTransform. The slot reference in Screens.json
    // therefore resolves, and the fault reported is the missing UiWeaponUpgradeSlot, not a missing
    // file.
    Write(data / "templates/Plain.json", R"({ "name": "Plain", "components": [ { "type": "RectTransform" } ] })");
    Write(data / "templates/Screens.json", R"({ "name": "Screens", "components": [
      { "type": "UiWeaponUpgrade", "_uiWeaponSlotTemplate": "templates/Plain.json" } ] })");
    // A level whose price was left out would be given away.
    Write(data / "settings/PlayerUpgradeSettings.json",
          Without("settings/PlayerUpgradeSettings.json", R"("MaxHealth": 170,
   "Price": 240)", R"("MaxHealth": 170)"));
    Write(data / "settings/WeaponUpgradeSettings.json",
          Without("settings/WeaponUpgradeSettings.json", R"("AttackDamage": 45,
     "Price": 50)", R"("AttackDamage": 45)"));

    engine::WorldOptions options;
    options.dataDir = data.string();
    options.registerGameComponents = RegisterGameComponents;
    std::vector<std::string> faults;
    {
        engine::Log::SetEchoToStderr(false);
        engine::LogCapture quiet;
        // Declared after the capture, so the world is destroyed first and anything it logs while
        // closing is still caught. The fault list lives outside the block and outlasts both.
        engine::World world(options);
        faults = world.data()->CheckAll();
        engine::Log::SetEchoToStderr(true);
    }
    fs::remove_all(data);
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    // Each message is looked up as a substring, so the order of the faults does not matter and
    // further faults do not fail the test.
    for (const char* expected : {
             "templates/ui/WeaponUpgradeRow.json: /components/2/_image: is required",
             "templates/ui/PlayerUpgradeRow.json: /components/2/_priceText: is required",
             "templates/Screens.json: /components/0/_parent: is required",
             "templates/Screens.json: /components/0/_weaponSpriteSettings: is required",
             "templates/Screens.json: /components/0/_uiWeaponSlotTemplate: the template carries no UiWeaponUpgradeSlot",
             "settings/PlayerUpgradeSettings.json: /MaxHealth/2/Price: missing",
             "settings/WeaponUpgradeSettings.json: /WeaponSoloUpgradeData/0/AttackDamageLevelsList/1/Price: missing",
         })
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\n" << all;
    EXPECT_EQ(all.find("MaxHealth/0/Price"), std::string::npos) << "the first level is never charged and needs no price";
}

// In play a row missing its parts says so once, whatever the number of rows, and still buys.
TEST(UpgradeScreenData, ARowWithoutItsPartsIsNamedOnceAndStillBuys) {
    engine::WorldOptions options;
    options.saveDir = (fs::temp_directory_path() / ("hh-upgrade-rows-" + std::to_string(::getpid()))).string();
    fs::remove_all(options.saveDir);
    engine::Log::SetEchoToStderr(false);
    engine::LogCapture log;
    auto world = std::make_unique<engine::World>(options);
    // Faults are said once, so the memory of what was said is cleared before the rows exist;
    // otherwise an earlier test in the same process could bring the counts below to 0.
    DataFault::Forget();
    engine::GameObject* save = engine::GameObject::Create("SaveManager");
    SaveManager* manager = save->AddComponent<SaveManager>();
    manager->SetEnabled(false);  // no store: the record below is the live one
    auto upgrades = std::make_shared<PlayerUpgradeSettings>();
    // The last number of an entry is its price: reaching level 1 costs 20 of the 30 held.
    upgrades->MaxProfit = {{0, 5, 0}, {1, 7, 20}};
    manager->SaveState.PlayerUpgradeSettings = upgrades;
    manager->SaveState.WeaponUpgradeSettings = std::make_shared<WeaponUpgradeSettings>();
    manager->SaveState.MoneyAmount = 30;

    std::vector<UiPlayerUpgradeSlot*> rows;
    // Three identical rows, so a count of 1 below shows the message is shared between rows and not
    // repeated by each.
    for (int i = 0; i < 3; ++i) rows.push_back(engine::GameObject::Create("Row")->AddComponent<UiPlayerUpgradeSlot>());
    world->RunFrames(1);
    EXPECT_EQ(log.Count("_levelText is not set"), 1);
    EXPECT_EQ(log.Count("_priceText is not set"), 1);
    EXPECT_EQ(log.Count("no active Button"), 1);
    // Level 0 becomes 1 and 30 - 20 leaves 10, although the row has no texts or button to refresh.
    rows[0]->ProfitButton();
    EXPECT_EQ(upgrades->CurrentMaxProfitLevel, 1);
    EXPECT_EQ(manager->SaveState.MoneyAmount, 10);

    engine::GameObject::Create("WeaponRow")->AddComponent<UiWeaponUpgradeSlot>()->SpeedButton();  // no track: nothing
    world->RunFrames(1);
    EXPECT_EQ(log.Count("_speedPriceText is not set"), 1);
    EXPECT_EQ(manager->SaveState.MoneyAmount, 10);
    DataFault::Forget();
    // The world goes before its save directory is removed, so nothing it does while closing can
    // find the directory gone. The row and manager pointers are dead from here on.
    world.reset();
    fs::remove_all(options.saveDir);
    engine::Log::SetEchoToStderr(true);
}
