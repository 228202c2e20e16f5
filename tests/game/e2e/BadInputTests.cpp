/*
 * Runs the game with command-line options on damaged input and checks its exit status and printed
 * messages. Status 2 is expected for options or replay files that are refused, status 1 for a
 * level that cannot be built or data that fails the check. Each test works in its own temporary
 * folder, and shipped data is damaged only in a copy.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/e2e/GameRun.h"

namespace fs = std::filesystem;

namespace {

class BadInput : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name and process id keep parallel runs apart. A folder left over under the same
        // name is removed before the new one is made.
        dir = fs::temp_directory_path() /
              (std::string("hh-badinput-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
               std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before the game is started. An existing file is overwritten.
        std::ofstream(file) << text;
    }
    /// A copy of the shipped data to damage.
    fs::path CopyOfData() {
        const fs::path copy = dir / "data";
        fs::copy(HORDEHAUL_SOURCE_DATA_DIR, copy, fs::copy_options::recursive);
        return copy;
    }
    fs::path dir;
};

}  // namespace

TEST_F(BadInput, ReplayFilesAndOptionsAreRefusedBeforeThePlayStarts) {
    struct Case {
        const char* name;
        std::string args;      // after "--headless --frames 2 --save-dir DIR"
        std::string fingers;   // written to the --input file when not empty
        std::string expected;
    };
    const std::string input = (dir / "fingers.json").string();
    // The numbers break at different widths: 4294967296 is 2^32 and would become finger 0 in 32
    // bits, 9223372036854775808 is one past signed 64-bit, and 1e39 is above the largest float,
    // about 3.4e38. 1e308 still fits a double, so it is refused as a time, while 1e999 does not
    // and already fails as JSON.
    const Case cases[] = {
        {"empty save folder", "--save-dir ''", "", "--save-dir needs a value, not an empty one"},
        {"empty data folder", "--data ''", "", "--data needs a value, not an empty one"},
        {"finger 2^32", "--input " + input, R"([{"at": 0, "finger": 4294967296, "phase": "down", "x": 1, "y": 1}])",
         input + ": /0/finger: expected a finger index from 0 to 255"},
        {"finger 2^63", "--input " + input, R"([{"at": 0, "finger": 9223372036854775808, "phase": "down", "x": 1, "y": 1}])",
         input + ": /0/finger"},
        {"a finger past the table", "--input " + input, R"([{"at": 0, "finger": 100000, "phase": "down", "x": 1, "y": 1}])",
         input + ": /0/finger"},
        {"x beyond a float", "--input " + input, R"([{"at": 0, "phase": "move", "x": 1e39, "y": 1}])", input + ": /0/x"},
        {"a time that never comes", "--input " + input, R"([{"at": 1e308, "phase": "up"}])", input + ": /0/at"},
        {"a number beyond a double", "--input " + input, R"([{"at": 1e999, "phase": "up"}])", input + ": malformed JSON"},
        {"a recording nobody can write", "--record " + (dir / "no" / "such" / "folder.json").string(), "",
         "folder.json: cannot be written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.fingers.empty()) Write(input, c.fingers);
        const std::string saves = (dir / "save").string();
        // The case's options come last, so the empty --save-dir follows a usable one and must
        // still be refused.
        GameRun run = RunGame("--headless --frames 2 --save-dir " + saves + " " + c.args);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    }
}

TEST_F(BadInput, AHeadlessRunWhoseLevelCannotBeBuiltFails) {
    const fs::path data = CopyOfData();
    // The text is valid JSON; only the component type is unknown, so the failure comes from
    // building the level and not from parsing it.
    Write(data / "scenes" / "level1.json", R"({"objects": [{"components": [{"type": "NoSuchComponent"}]}]})");
    GameRun run = RunGame("--headless --frames 30 --data " + data.string() + " --save-dir " + (dir / "save").string());
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("a scene failed to load: scenes/level1.json: /objects/0/components/0/type"), std::string::npos)
        << run.output;
}

TEST_F(BadInput, CheckDataFailsOnDataThatUsedToAbortItOrMakesNoSense) {
    const fs::path data = CopyOfData();
    std::string build;
    {
        std::ifstream in(data / "build.json");
        build.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t layers = build.find("\"layers\"");
    ASSERT_NE(layers, std::string::npos);
    // Everything from "layers" on is cut off and replaced by an object where an array belongs. The
    // first closing brace ends that object and the other two end the objects around it, so the
    // text still parses.
    Write(data / "build.json", build.substr(0, layers) + R"("layers": {"Default": 0}}})");
    Write(data / "templates" / "Broken.json", R"({"components": [{"type": "Transform", "x": 1e999}]})");
    GameRun aborted = RunGame("--check-data --data " + data.string());
    EXPECT_EQ(aborted.status, 1) << aborted.output;
    EXPECT_NE(aborted.output.find("/layers: expected an array of layer names"), std::string::npos) << aborted.output;
    EXPECT_NE(aborted.output.find("templates/Broken.json: malformed JSON"), std::string::npos) << aborted.output;
    // Undoes both damages, so the second run meets only what is planted next.
    Write(data / "build.json", build);
    fs::remove(data / "templates" / "Broken.json");

    // Values that parse but make no sense, planted in shipped files.
    auto plant = [&](const std::string& file, const std::string& from, const std::string& to) {
        std::ifstream in(data / file);
        std::string text(std::istreambuf_iterator<char>(in), {});
        // Only the first match is changed, which is why the expected messages name entry 0 of
        // MaxHealth. A text that is not there fails the test instead of planting nothing.
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << " has no " << from;
        Write(data / file, text.replace(at, from.size(), to));
    };
    plant("settings/PlayerUpgradeSettings.json", "\"Level\": 0", "\"Level\": -1");
    plant("settings/PlayerUpgradeSettings.json", "\"Price\": 0", "\"Price\": -5");
    plant("scenes/start.json", "\"maximumInstances\": ", "\"maximumInstances\": -");
    plant("animators/player.json", "\"length\": 2.0", "\"length\": 2147483648");
    GameRun run = RunGame("--check-data --data " + data.string());
    EXPECT_EQ(run.status, 1) << run.output;
    // One run must report all four values, so the check has to carry on after the first bad one.
    for (const char* expected : {"settings/PlayerUpgradeSettings.json: /MaxHealth/0/Level: must not be negative",
                                 "settings/PlayerUpgradeSettings.json: /MaxHealth/0/Price: must not be negative",
                                 "/maximumInstances: must not be negative", "/length: must be above 0 and at most 3600 seconds"})
        EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
}
