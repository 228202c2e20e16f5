// Seeded mutation fuzzing of the three readers that take text from outside: the designer
// data loader, the saved record's decoder and the --input reader. A short run is part of
// every test run; a long one: HORDEHAUL_FUZZ_CASES=200000 HORDEHAUL_FUZZ_SEED=7 build/tests/game_tests --gtest_filter='MutationFuzz*'
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Mutator.h"
#include "app/InputScript.h"
#include "engine/data/DataLibrary.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "game/GameComponents.h"
#include "game/core/SaveStateCodec.h"
#include "game/core/SaveStateRepair.h"

namespace fs = std::filesystem;

namespace {

// atoi gives 0 for text that is not a number, so such a value, zero or a negative count falls back
// like an unset variable.
int Cases(int fallback) {
    const char* text = std::getenv("HORDEHAUL_FUZZ_CASES");
    return text && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

// Unset means seed 1, so ordinary runs repeat the same mutations. Text that is not a number gives
// seed 0.
uint32_t Seed() {
    const char* text = std::getenv("HORDEHAUL_FUZZ_SEED");
    return text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 10)) : 1u;
}

// Binary mode keeps each byte as it is, so writing the result back restores the file exactly.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// reader opens the file.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Gives each test a folder of its own, named after the test and the process, and clears whatever
// is already there before use. The stderr echo is a global switch: TearDown turns it back on for
// later tests, and it runs even when an ASSERT ends the body early.
class MutationFuzz : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hh-fuzz-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                           "-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        engine::Log::SetEchoToStderr(true);
        fs::remove_all(dir);
    }
    fs::path dir;
    engine::LogCapture log;  // keeps the flood of expected errors out of the output
};

}  // namespace

TEST_F(MutationFuzz, TheDataLoaderReportsEveryMutationAsAFaultOfTheFile) {
    // Mutations go into a copy, so the source data folder is only read.
    const fs::path data = dir / "data";
    fs::copy(HORDEHAUL_SOURCE_DATA_DIR, data, fs::copy_options::recursive);
    // The start scene only: the levels are the costliest files to build, and they are made
    // by a tool, not by hand.
    WriteText(data / "build.json", R"({"scenes": ["scenes/start.json"], "physics": {"layers": ["Default", "TransparentFX",
        "IgnoreRaycast", "Ground", "Water", "UI", "Player", "Zombie", "Hit", "Collectable", "Place"]}})");
    // Small files mostly (cheap to load), the start scene now and then.
    std::vector<std::string> files = {"build.json", "scenes/start.json"};
    for (const char* folder : {"templates", "settings", "animators"})
        for (const auto& entry : fs::recursive_directory_iterator(data / folder))
            if (entry.path().extension() == ".json") files.push_back(fs::relative(entry.path(), data).generic_string());
    engine::WorldOptions options;
    options.registerGameComponents = RegisterGameComponents;
    engine::World world(options);  // the registry of every component type

    // One mutator serves the whole loop, and each case depends on the draws before it. To repeat
    // case 57, run the same seed with at least 58 cases.
    Mutator mutator(Seed());
    const int cases = Cases(300);
    for (int i = 0; i < cases; ++i) {
        const std::string& file = files[mutator.Below(static_cast<uint32_t>(files.size()))];
        // Kept so the file can be put back at the end of the pass. Each case then has a single
        // damaged file, and its faults come from that mutation alone.
        const std::string original = ReadText(data / file);
        const std::string mutated = mutator.Mutate(original);
        WriteText(data / file, mutated);
        SCOPED_TRACE("case " + std::to_string(i) + " of seed " + std::to_string(Seed()) + ": " + file);
        // A new library for each case, made after the write, so it starts from the damaged file.
        engine::DataLibrary library(data.string());
        std::vector<std::string> faults;
        // An empty list passes too, since a mutation may leave the file valid. What is ruled out
        // is an exception, or a fault that names no file.
        ASSERT_NO_THROW(faults = library.CheckAll());
        for (const auto& fault : faults)
            ASSERT_NE(fault.find(".json"), std::string::npos) << "every fault names its file: " << fault;
        WriteText(data / file, original);
    }
}

TEST_F(MutationFuzz, TheRecordDecoderRefusesOrGivesARecordThatRoundTrips) {
    // Small upgrade tables, enough for SetInitialValues to fill a valid record. The player table
    // is used again below, because Repair checks against it.
    auto player = std::make_shared<PlayerUpgradeSettings>();
    player->MaxHealth = {{0, 100, 0}, {1, 150, 30}};
    player->MaxInventoryCapacity = {{0, 3, 0}, {1, 5, 40}};
    player->MaxSpeed = {{0, 5.0f, 0}};
    auto weapons = std::make_shared<WeaponUpgradeSettings>();
    WeaponSoloUpgradeData shovel;
    shovel.WeaponSolo.SetWeaponType(WeaponType::Shovel);
    shovel.AttackSpeedLevelsList = {{0, 1.0f, 0}, {1, 1.25f, 40}};
    shovel.AttackDamageLevelsList = {{0, 30, 0}};
    weapons->WeaponSoloUpgradeData.push_back(shovel);
    SaveState seed;
    seed.SetInitialValues(weapons, player);
    seed.MoneyAmount = 1234;
    const std::string good = SaveStateCodec::Encode(seed);

    Mutator mutator(Seed());
    const int cases = Cases(3000);
    for (int i = 0; i < cases; ++i) {
        // Each case mutates the good text afresh, so damage does not pile up from case to case.
        const std::string text = mutator.Mutate(good);
        SCOPED_TRACE("case " + std::to_string(i) + " of seed " + std::to_string(Seed()));
        SaveState decoded;
        std::string error;
        bool ok = false;
        ASSERT_NO_THROW(ok = SaveStateCodec::Decode(text, decoded, error));
        if (!ok) {
            // A refusal must say why; the rest of the pass is for accepted records only.
            ASSERT_FALSE(error.empty());
            continue;
        }
        // A record can decode and still hold values the game cannot use, so it is repaired before
        // the other checks. Repair returns what it had to change, and a second call that returns
        // nothing shows the first left no work behind.
        SaveStateRepair::Repair(decoded, 4, player.get());
        ASSERT_TRUE(SaveStateRepair::Repair(decoded, 4, player.get()).empty()) << "one repair makes it sound";
        ASSERT_GE(decoded.MoneyAmount, 0);
        SaveState again;
        ASSERT_TRUE(SaveStateCodec::Decode(SaveStateCodec::Encode(decoded), again, error)) << error;
        // Comparing the encoded texts covers whatever the codec saves, with no field-by-field
        // comparison to keep up to date.
        ASSERT_EQ(SaveStateCodec::Encode(again), SaveStateCodec::Encode(decoded)) << "what loads, saves and loads the same";
        (void)decoded.GetUpdatedInventoryList();  // the repaired positions are usable
    }
}

TEST_F(MutationFuzz, TheInputReaderRefusesWithAPointerOrGivesUsableEvents) {
    // Two fingers overlap here, and the entry at 0.3 leaves out the finger and the position, so
    // mutations also start from a shortened event.
    const std::string good = R"([{"at": 0.1, "finger": 0, "phase": "down", "x": 270, "y": 192},
        {"at": 0.2, "finger": 0, "phase": "move", "x": 10.5, "y": 10},
        {"at": 0.25, "finger": 1, "phase": "down", "x": 400, "y": 700},
        {"at": 0.3, "phase": "up"}, {"at": 0.4, "finger": 1, "phase": "up", "x": 1, "y": 2}])";
    const std::string path = (dir / "fingers.json").string();
    // Shared by all cases, so the events of one script meet whatever state the earlier ones left.
    engine::TouchInput touch(540, 960);
    Mutator mutator(Seed());
    const int cases = Cases(3000);
    for (int i = 0; i < cases; ++i) {
        WriteText(path, mutator.Mutate(good));
        SCOPED_TRACE("case " + std::to_string(i) + " of seed " + std::to_string(Seed()));
        app::InputReplay replay;
        std::string error;
        bool ok = false;
        ASSERT_NO_THROW(ok = replay.Load(path, error));
        if (!ok) {
            // rfind with position 0 looks only at the start of the string, so the message has to
            // begin with the path and a colon.
            ASSERT_EQ(error.rfind(path + ": ", 0), 0u) << "names the file: " << error;
            continue;
        }
        // A single call with the longest session time makes each event due at once. One timed
        // later would stay pending and fail the next check, so Load has to refuse it.
        replay.InjectDue(app::InputReplay::kMaxSeconds, touch);
        ASSERT_TRUE(replay.finished()) << "every accepted event fires within the longest session";
        // Nothing is asserted about the result; the touch library just has to get through the
        // events it was given.
        touch.Dispatch();
    }
}
