/*
 * Damages a sample record and checks what a load makes of it. Two steps deal with bad values:
 * SaveStateCodec::Decode refuses those outside its ranges, and SaveStateRepair::Repair moves other
 * unusable fields to valid ones. The first two tests drive these steps directly. The fixture tests
 * boot the game on a save folder, end it with world.reset(), and then look at what the folder
 * holds.
 */
#include "GameFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/storage/KeyValueStore.h"
#include "game/core/SaveManager.h"
#include "game/core/SaveStateCodec.h"
#include "game/core/SaveStateRepair.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Health and speed have two levels, the other filled tables one. Tables such as MaxRadius stay
// empty, and since the repair test expects exactly one repair per case, an empty table there must
// not count as damage.
SaveState SampleRecord() {
    auto player = std::make_shared<PlayerUpgradeSettings>();
    player->MaxHealth = {{0, 100, 0}, {1, 150, 30}};
    player->MaxInventoryCapacity = {{0, 3, 0}};
    player->MaxSpeed = {{0, 5.0f, 0}, {1, 6.0f, 50}};
    player->MaxStackCapacities = {{0, 2, 0}};
    auto weapons = std::make_shared<WeaponUpgradeSettings>();
    WeaponSoloUpgradeData shovel;
    shovel.WeaponSolo.SetWeaponType(WeaponType::Shovel);
    shovel.AttackSpeedLevelsList = {{0, 1.0f, 0}, {1, 1.25f, 40}};
    shovel.AttackDamageLevelsList = {{0, 30, 0}};
    weapons->WeaponSoloUpgradeData.push_back(shovel);
    SaveState s;
    s.SetInitialValues(weapons, player);
    s.MoneyAmount = 500;
    return s;
}

/// The sample record's text with the value at `pointer` replaced.
std::string Edited(const std::string& pointer, const json& value) {
    // Working on the parsed tree lets a case plant a value the C++ field could not hold. The
    // pointer must name an existing member: on a mutable document operator[] adds a missing key
    // instead of failing.
    json doc = json::parse(SaveStateCodec::Encode(SampleRecord()));
    doc[json::json_pointer(pointer)] = value;
    return doc.dump();
}

}  // namespace

TEST(SavedRecord, ValuesBeyondWhatTheGameCanHoldAreUnreadableNotWrapped) {
    struct Case {
        const char* pointer;
        json value;
        const char* expected;
    };
    // Several numbers are ones a narrowing cast would hide. 2147483648 is one more than a 32-bit
    // int holds and would come out as -2147483648; 4294967297 is 2^32 + 1 and would become 1, a
    // valid level; 18446744073709551615 read as signed 64-bit is -1. 1e300 does not fit a float.
    // The speed range is open at 0.0, so zero itself is refused, whether written 0 or 0.0.
    const Case cases[] = {
        {"/MoneyAmount", 2147483648LL, "/MoneyAmount: 2147483648 is outside 0 to 2147483647"},
        {"/MoneyAmount", -1, "/MoneyAmount: -1 is outside"},
        {"/MoneyAmount", 18446744073709551615ULL, "/MoneyAmount: 18446744073709551615 is outside"},
        {"/LevelCounter", -4, "/LevelCounter: -4 is outside"},
        {"/LastLevelIndex", 4294967297LL, "/LastLevelIndex: 4294967297 is outside"},
        {"/PlayerUpgradeSettings/MaxInventoryCapacity/0/MaxInventoryCapacity", -5, "MaxInventoryCapacity: -5 is outside 1 to 1000"},
        {"/PlayerUpgradeSettings/MaxInventoryCapacity/0/MaxInventoryCapacity", 100000000, "is outside 1 to 1000"},
        {"/PlayerUpgradeSettings/MaxStackCapacities/0/StackCapacity", 100000000, "StackCapacity: 100000000 is outside"},
        {"/PlayerUpgradeSettings/MaxSpeed/1/MaxSpeed", 1e300, "/MaxSpeed/1/MaxSpeed: 1e+300 is outside (0.0, 1000.0]"},
        {"/PlayerUpgradeSettings/MaxSpeed/0/MaxSpeed", 0, "/MaxSpeed/0/MaxSpeed: 0 is outside (0.0"},
        {"/WeaponUpgradeSettings/WeaponSoloUpgradeData/0/AttackSpeedLevelsList/0/AttackSpeed", 0.0, "AttackSpeed: 0.0 is outside"},
        {"/PlayerUpgradeSettings/MaxHealth/0/Price", -10, "/MaxHealth/0/Price: -10 is outside"},
        {"/Inventory/InventorySlots/0/Weapon/WeaponName", std::string(1 << 20, 'x'), "/WeaponName: longer than 256 bytes"},
        {"/Inventory/InventorySlots", json::array(), ""},  // control: an empty inventory is fine
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        SaveState out;
        std::string error;
        const bool decoded = SaveStateCodec::Decode(Edited(c.pointer, c.value), out, error);
        // A case without an expected message must decode. It catches a decoder that would pass the
        // other cases by refusing everything.
        if (c.expected[0] == '\0') {
            EXPECT_TRUE(decoded) << error;
            continue;
        }
        EXPECT_FALSE(decoded);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(SavedRecord, RepairMovesEachUnusableFieldToItsNearestValidValue) {
    // 90 and 120 differ from the sample's 100 and 150, so a repaired health can be traced to the
    // shipped table.
    PlayerUpgradeSettings shipped;
    shipped.MaxHealth = {{0, 90, 0}, {1, 120, 30}};
    struct Case {
        const char* name;
        std::function<void(SaveState&)> damage;
        std::function<bool(const SaveState&)> repaired;
        const char* expected;
    };
    // Repair is told of 4 scenes; index 0 is the start scene, which leaves levels 1 to 3. A bad
    // level goes to 1, even from above: 4 does not become 3. An upgrade level moves to the nearest
    // end of its own list instead: 9 in a list of 2 becomes 1, 3 in a list of 1 becomes 0, and -1
    // becomes 0. Empty or non-positive health takes the shipped values, 120 for level 1.
    const Case cases[] = {
        {"level 0 is the start scene", [](SaveState& s) { s.LastLevelIndex = 0; },
         [](const SaveState& s) { return s.LastLevelIndex == 1; }, "/LastLevelIndex: 0 is not a level of the build (1 to 3)"},
        {"negative level", [](SaveState& s) { s.LastLevelIndex = -7; },
         [](const SaveState& s) { return s.LastLevelIndex == 1; }, "/LastLevelIndex: -7"},
        {"a level the build no longer has", [](SaveState& s) { s.LastLevelIndex = 4; },
         [](const SaveState& s) { return s.LastLevelIndex == 1; }, "set to the first level"},
        {"empty health table", [](SaveState& s) { s.PlayerUpgradeSettings->MaxHealth.clear(); },
         [](const SaveState& s) { return s.PlayerUpgradeSettings->MaxHealth.size() == 2 && s.PlayerUpgradeSettings->MaxHealth[1].MaxHealth == 120; },
         "/PlayerUpgradeSettings/MaxHealth: empty; the shipped table is used"},
        {"non-positive health", [](SaveState& s) { s.PlayerUpgradeSettings->MaxHealth[1].MaxHealth = 0; },
         [](const SaveState& s) { return s.PlayerUpgradeSettings->MaxHealth[1].MaxHealth == 120; },
         "/PlayerUpgradeSettings/MaxHealth/1/MaxHealth: 0 is not a health; set to 120"},
        {"upgrade past its table", [](SaveState& s) { s.PlayerUpgradeSettings->CurrentMaxSpeedLevel = 9; },
         [](const SaveState& s) { return s.PlayerUpgradeSettings->CurrentMaxSpeedLevel == 1; },
         "/PlayerUpgradeSettings/CurrentMaxSpeedLevel: 9 is outside its list of 2; set to 1"},
        {"negative upgrade", [](SaveState& s) { s.PlayerUpgradeSettings->CurrentMaxHealthLevel = -1; },
         [](const SaveState& s) { return s.PlayerUpgradeSettings->CurrentMaxHealthLevel == 0; }, "CurrentMaxHealthLevel: -1"},
        {"weapon track past its table",
         [](SaveState& s) { s.WeaponUpgradeSettings->WeaponSoloUpgradeData[0].CurrentAttackDamageLevel = 3; },
         [](const SaveState& s) { return s.WeaponUpgradeSettings->WeaponSoloUpgradeData[0].CurrentAttackDamageLevel == 0; },
         "/WeaponUpgradeSettings/WeaponSoloUpgradeData/0/CurrentAttackDamageLevel: 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Through the codec, so the record is what a load would hand the repair.
        SaveState s;
        std::string error;
        SaveState damaged = SampleRecord();
        // Each damage has to be one that Decode accepts, such as level -7; a value it refused
        // would never reach the repair.
        c.damage(damaged);
        ASSERT_TRUE(SaveStateCodec::Decode(SaveStateCodec::Encode(damaged), s, error)) << error;
        const auto repairs = SaveStateRepair::Repair(s, 4, &shipped);
        ASSERT_EQ(repairs.size(), 1u);
        EXPECT_NE(repairs[0].find(c.expected), std::string::npos) << repairs[0];
        EXPECT_TRUE(c.repaired(s));
        EXPECT_EQ(s.MoneyAmount, 500) << "the rest of the progress stays";
        EXPECT_TRUE(SaveStateRepair::Repair(s, 4, &shipped).empty()) << "a repaired record is sound";
    }
}

class SavedRecordLoad : public GameFixture {};

TEST_F(SavedRecordLoad, ALevelTheBuildNoLongerHasOpensTheFirstAndTheOldRecordIsKept) {
    SaveState record = SampleRecord();
    record.LastLevelIndex = 42;
    const std::string original = SaveStateCodec::Encode(record);
    {
        // The inner scope lets go of the store before Boot makes the game use the same folder.
        std::string error;
        auto store = engine::KeyValueStore::Open(saveDir.string(), error);
        ASSERT_TRUE(store) << error;
        // Without FirstSaveCompleted the game would replace the record with an initial one, as the
        // next test shows.
        store->Store({{"FirstSaveCompleted", "1"}, {"state", original}});
    }
    Boot();
    world->RunFrames(2);
    EXPECT_EQ(world->scenes().activeScene().buildIndex(), 1) << "the first level, not the start scene for good";
    EXPECT_EQ(SaveManager::Instance()->SaveState.MoneyAmount, 500);
    EXPECT_TRUE(log.Contains("The saved record was repaired: /LastLevelIndex: 42 is not a level of the build"));
    world.reset();

    std::string error;
    auto store = engine::KeyValueStore::Open(saveDir.string(), error);
    ASSERT_TRUE(store) << error;
    SaveState saved;
    ASSERT_TRUE(SaveStateCodec::Decode(store->Load("state"), saved, error)) << error;
    EXPECT_EQ(saved.LastLevelIndex, 1) << "the repaired record is saved";
    EXPECT_EQ(saved.MoneyAmount, 500);
    bool kept = false;
    // The key is cut out of the quoted name in the log line. If "state.unreadable.1" stood in
    // quotes from position 0, the closing quote would be at 19, so substr starts at 1 and takes 19
    // - 0 - 1 = 18 characters. If several lines match, the last one decides.
    for (const auto& line : log.Lines())
        if (auto at = line.text.find("\"state.unreadable."); at != std::string::npos)
            kept = store->Load(line.text.substr(at + 1, line.text.find('"', at + 1) - at - 1)) == original;
    EXPECT_TRUE(kept) << "the record as it was stays under the key the log names";
}

TEST_F(SavedRecordLoad, ARecordWithoutItsFlagIsKeptBeforeTheInitialOneReplacesIt) {
    const std::string original = SaveStateCodec::Encode(SampleRecord());
    {
        std::string error;
        auto store = engine::KeyValueStore::Open(saveDir.string(), error);
        ASSERT_TRUE(store) << error;
        store->Store("state", original);
    }
    Boot();
    world->RunFrames(1);
    EXPECT_TRUE(log.Contains("The inital data created successfully"));
    world.reset();
    std::string error;
    auto store = engine::KeyValueStore::Open(saveDir.string(), error);
    ASSERT_TRUE(store) << error;
    bool kept = false;
    for (const auto& line : log.Lines())
        if (auto at = line.text.find("\"state.unreadable."); at != std::string::npos)
            kept = store->Load(line.text.substr(at + 1, line.text.find('"', at + 1) - at - 1)) == original;
    EXPECT_TRUE(kept) << "the flagless record is kept under the key the log names";
}

TEST_F(SavedRecordLoad, ASaveThatCanBeReadButNotWrittenIsShownAndLeftAlone) {
    Boot();
    world->RunFrames(2);
    SaveManager::Instance()->SaveState.MoneyAmount = 321;
    SaveManager::Instance()->Save();
    world.reset();
    const fs::path db = saveDir / engine::KeyValueStore::kFileName;
    auto bytes = [&] {
        std::ifstream in(db, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = bytes();
    // Without write permission on the folder no new file can be created beside the database; the
    // call after this one makes the database itself read-only.
    fs::permissions(saveDir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(db, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // The tests run as root, whom permissions do not stop: the game runs as nobody in a child.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The exit codes tell the parent what happened: 10 the user could not be changed, 11 the
        // record was not shown, 12 it was shown without the warning, 0 both were right.
        if (getuid() == 0 && setuid(65534) != 0) _exit(10);
        Boot();
        world->RunFrames(2);
        const bool shown = SaveManager::Instance()->SaveState.MoneyAmount == 321;
        // An attempt to replace 321, which must not reach the file if the byte comparison at the
        // end is to hold.
        SaveManager::Instance()->SaveState.MoneyAmount = 5;
        SaveManager::Instance()->Save();
        const bool said = log.Contains("progress will not be saved");
        world.reset();
        // _exit skips the exit handlers and the rest of the test run that the child inherited with
        // the fork, so it runs no fixture teardown and reports no results of its own.
        _exit(shown ? (said ? 0 : 12) : 11);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Permissions come back before the checks on the status, so a failure there does not leave the
    // folder read-only.
    fs::permissions(saveDir, fs::perms::owner_all);
    fs::permissions(db, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 11) << "the readable record is shown, not a fresh game";
    EXPECT_NE(WEXITSTATUS(status), 12) << "the player is told progress is not saved";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(bytes(), before) << "the save is left exactly as it was";
}
