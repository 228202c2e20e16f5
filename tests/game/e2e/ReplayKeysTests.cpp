/*
 * Checks that recorded input plays back as it was made, and that a bad script or command line is
 * refused with a message that says what is wrong. The tests inside the process write a JSON list
 * of events to disk, load it into an InputReplay and let InjectDue hand the events to the world's
 * touch and key inputs before a frame runs. The tests that start the built program judge it by its
 * exit status, its output, its summary and the recording it leaves. The stick test joins both
 * halves: it records a walk, rebuilds the level, replays the file and compares where the character
 * ends.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "engine/input/KeyInput.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "game/e2e/GameRun.h"
#include "game/player/PlayerLevel.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a scratch folder for its scripts, saves and recordings, emptied before the test
// and removed after it, so nothing written by one test is read by another.
class Replays : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name and the process id are both in the folder's name, so tests running side
        // by side in separate processes do not share one.
        dir = fs::temp_directory_path() /
              (std::string("hh-replays-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
               std::to_string(getpid()));
        // A run that died before TearDown may have left a folder of the same name, so it is
        // cleared before it is made again.
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The echo is set through a static call and would outlast this test, which is why TearDown
        // turns it on again.
        engine::Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        fs::remove_all(dir);
        engine::Log::SetEchoToStderr(true);
    }
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path file = dir / name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file, so the text is on disk before the path goes to a reader. Writing the same name
        // again replaces the old text.
        std::ofstream(file) << text;
        return file.string();
    }
    fs::path dir;
};

}  // namespace

// Keys and pad buttons play back as the presses they were, fingers at the same place of a
// window of another size, and a file of the old kind (no window size) as before.
TEST_F(Replays, KeysButtonsAndFingersPlayBackAtTheSamePlaceOnAnyWindow) {
    // The first finger was noted on a 270 x 480 window, so on the 540 x 960 screen both
    // coordinates double: 135,240 becomes 270,480. The second carries no window size and must stay
    // at 100,50.
    const std::string file = Write("mixed.json", R"([
        {"at": 0, "finger": 1, "phase": "down", "x": 135, "y": 240, "screenWidth": 270, "screenHeight": 480},
        {"at": 0, "finger": 2, "phase": "down", "x": 100, "y": 50},
        {"at": 0, "key": "Escape", "phase": "down"},
        {"at": 0, "button": "start", "phase": "up"}])");
    app::InputReplay replay;
    std::string error;
    ASSERT_TRUE(replay.Load(file, error)) << error;

    engine::World world;  // a 540 x 960 screen
    std::vector<std::string> seen;
    world.touch().OnFingerDown(this, [&](const engine::Finger& f) {
        seen.push_back("finger " + std::to_string(f.index) + " at " + std::to_string(static_cast<int>(f.screenPosition.x)) + "," +
                       std::to_string(static_cast<int>(f.screenPosition.y)));
    });
    world.keys().OnKey(this, [&](const engine::KeyEvent& k) { seen.push_back(k.name + (k.down ? " down" : " up")); });
    // Every event in the file is due at 0, so one call at time 0.0 covers all four, and the
    // expected list also fixes their order.
    replay.InjectDue(0.0, world.touch(), &world.keys());
    world.RunFrames(1);
    // The callbacks write into `seen`, which is declared after the world and so is destroyed
    // before it. They are taken off here, under the same `this` they were added with, while the
    // vector still exists.
    world.touch().Unsubscribe(this);
    world.keys().Unsubscribe(this);
    EXPECT_EQ(seen, (std::vector<std::string>{"finger 1 at 270,480", "finger 2 at 100,50", "Escape down", "start up"}));
}

// Each script holds a single event that breaks one rule, and Load must return false for it. The
// message points at the fault with a JSON pointer: /0/key is the "key" field of the first event,
// and /0 alone is the event as a whole.
TEST_F(Replays, ABadKeyOrButtonEventIsNamedWithItsPointer) {
    struct Case {
        const char* events;
        // Only a part of the message, looked for anywhere in it, so the wording around it may
        // change without breaking the test.
        const char* expected;
    };
    const Case cases[] = {
        {R"([{"at": 0, "key": "NoSuchKey", "phase": "down"}])", "/0/key: expected an SDL key name"},
        {R"([{"at": 0, "key": 7, "phase": "down"}])", "/0/key: expected an SDL key name"},
        {R"([{"at": 0, "button": "z", "phase": "down"}])", "/0/button: expected an SDL gamepad button name"},
        {R"([{"at": 0, "key": "P", "phase": "move"}])", "/0/phase: expected \"down\" or \"up\" for a key"},
        {R"([{"at": 0, "key": "P", "button": "a", "phase": "up"}])", "/0: an event is a key or a button, not both"},
        {R"([{"at": -1, "key": "P", "phase": "up"}])", "/0/at: expected seconds"},
        {R"([{"at": 0, "phase": "down", "x": 1, "y": 1, "screenWidth": 270}])", "both or neither"},
        {R"([{"at": 0, "phase": "down", "x": 1, "y": 1, "screenWidth": 0, "screenHeight": 9}])", "/0/screenWidth: expected pixels"},
        {R"([{"at": 0, "stick": "right", "phase": "move", "x": 0, "y": 0}])", "/0/stick: expected \"left\""},
        {R"([{"at": 0, "stick": "left", "phase": "down", "x": 0, "y": 0}])", "/0/phase: expected \"move\" for a stick"},
        {R"([{"at": 0, "stick": "left", "phase": "move", "x": 1.5, "y": 0}])", "/0/x: expected a stick deflection from -1 to 1"},
        {R"([{"at": 0, "stick": "left", "phase": "move", "x": 0}])", "/0/y: expected a stick deflection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events);
        const std::string file = Write("bad.json", c.events);
        app::InputReplay replay;
        std::string error;
        EXPECT_FALSE(replay.Load(file, error));
        // The script's path has to be in the message too, so that a user with several scripts
        // knows which one to mend.
        EXPECT_NE(error.find(file + ": "), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// What a session recorded replays into the same run: the executable pauses on a recorded
// Escape, and a recording keeps keys and pad buttons by their names.
TEST_F(Replays, TheExecutableRecordsAndReplaysKeysAndButtons) {
    // At 60 frames a second the 90 frames last 1.5 s, so both the press at 0.5 s and the release
    // at 0.6 s fall inside the run. The release must not undo the pause.
    const std::string keys = Write("keys.json", R"([{"at": 0.5, "key": "Escape", "phase": "down"},
                                                     {"at": 0.6, "key": "Escape", "phase": "up"}])");
    const std::string saves = (dir / "save").string();
    const std::string recording = (dir / "recorded.json").string();
    GameRun run = RunGame("--headless --frames 90 --summary --save-dir " + saves + " --input " + keys + " --record " + recording);
    ASSERT_EQ(run.status, 0) << run.output;
    // The fallback is the opposite of what is expected, so a summary without "paused" fails the
    // check. The later check for a resumed game passes true for the same reason.
    EXPECT_EQ(SummaryOf(run.output).value("paused", false), true) << run.output;

    // With exceptions turned off, broken JSON gives a discarded value instead of a throw. That
    // value is not an array, so the assertion below stops the test before the loop reads it.
    nlohmann::json recorded = nlohmann::json::parse(std::ifstream(recording), nullptr, false);
    ASSERT_TRUE(recorded.is_array());
    std::vector<std::string> names;
    for (const auto& e : recorded)
        if (e.contains("key")) names.push_back(e["key"].get<std::string>() + " " + e["phase"].get<std::string>());
    EXPECT_EQ(names, (std::vector<std::string>{"Escape down", "Escape up"}));

    // Two presses tell a toggle from a one-way pause. 60 frames end at 1.0 s, before the second
    // press is played, while 90 frames run on to 1.5 s and take it in.
    const std::string pad = Write("pad.json", R"([{"at": 0.5, "button": "start", "phase": "down"},
                                                  {"at": 0.6, "button": "start", "phase": "up"},
                                                  {"at": 1.0, "button": "start", "phase": "down"}])");
    GameRun again = RunGame("--headless --frames 60 --summary --save-dir " + saves + " --input " + pad);
    EXPECT_EQ(SummaryOf(again.output).value("paused", false), true) << "Start pauses; the run ends before the second press";
    GameRun twice = RunGame("--headless --frames 90 --summary --save-dir " + saves + " --input " + pad);
    EXPECT_EQ(SummaryOf(twice.output).value("paused", true), false) << "the second Start resumes: " << twice.output;
}

// An option that needs a value must refuse a following option instead of swallowing it, and must
// also refuse a missing value or a frame count that is not positive. The last row is a good line,
// which shows that the parser does not simply refuse everything.
TEST(CommandLineCases, AnOptionsValueIsNeverTheNextOption) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // empty: parses
    };
    const Case cases[] = {
        {{"--frames", "--headless"}, "--frames needs a value before the next option --headless"},
        {{"--scene", "--summary"}, "--scene needs a value before the next option --summary"},
        {{"--data", "--save-dir", "x"}, "--data needs a value before the next option --save-dir"},
        {{"--input", "--record", "f"}, "--input needs a value before the next option --record"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "-3"}, "--frames needs a positive whole number, not \"-3\""},
        {{"--headless", "--frames", "10", "--scene", "scenes/level2.json"}, ""},
    };
    for (const Case& c : cases) {
        // The first entry stands for the program's name, as in a real argv. The other pointers
        // borrow the text of c.args, which outlives the call, and the casts are there because argv
        // is not const.
        std::vector<char*> argv{const_cast<char*>("hordehaul")};
        for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
        SCOPED_TRACE(c.args.front());
        app::CommandLine cl;
        std::string error;
        const bool ok = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), cl, error);
        // An empty expected error means the line must parse. Otherwise the message is compared
        // whole, not in part.
        EXPECT_EQ(ok, std::string(c.error).empty()) << error;
        if (!ok) {
            EXPECT_EQ(error, c.error);
        }
    }
}

// The two failures have different exit statuses, 2 for a data folder that does not exist and 1 for
// a scene that cannot be opened, so a calling script can tell them apart.
TEST_F(Replays, AMissingDataFolderIsNamedAndABadSceneIsReportedOnce) {
    const std::string missing = (dir / "no-such-data").string();
    GameRun noData = RunGame("--headless --frames 2 --data " + missing);
    EXPECT_EQ(noData.status, 2) << noData.output;
    EXPECT_NE(noData.output.find("--data " + missing + ": no such folder"), std::string::npos) << noData.output;

    GameRun badScene = RunGame("--headless --frames 2 --save-dir " + (dir / "save").string() + " --scene scenes/nope.json");
    EXPECT_EQ(badScene.status, 1) << badScene.output;
    size_t count = 0;
    // The search goes on one character past the last hit, so each mention of the scene counts
    // once. Two messages naming it would give 2 and fail the test.
    for (size_t at = badScene.output.find("scenes/nope.json"); at != std::string::npos; at = badScene.output.find("scenes/nope.json", at + 1))
        ++count;
    EXPECT_EQ(count, 1u) << badScene.output;
}

namespace {

/// The character level, run twice: once live with a pad, once from its recording.
class StickReplay : public PlayerLevel {
protected:
    /// A new run of the program on a fresh level.
    void Restart() {
        // The fixture's own steps are called by hand in the middle of a test, in this order, so
        // that the old level is taken down before the new one is built.
        TearDown();
        SetUp();
        BuildLevel();
    }
    /// A live pad's left stick as SDL reports it: raw axes, y down.
    void Stick(int16_t x, int16_t y) {
        // SDL reports each axis in an event of its own, so one stick position takes two events, x
        // first. Both input handlers are given each of them.
        for (auto [axis, value] : {std::pair{SDL_CONTROLLER_AXIS_LEFTX, x}, std::pair{SDL_CONTROLLER_AXIS_LEFTY, y}}) {
            SDL_Event e{};
            e.type = SDL_CONTROLLERAXISMOTION;
            e.caxis.which = 0;
            e.caxis.axis = static_cast<uint8_t>(axis);
            e.caxis.value = value;
            world->touch().HandleSdlEvent(e);
            world->keys().HandleSdlEvent(e);
        }
    }
};

}  // namespace

// A pad session replays: the stick's walk, noted at most once a frame, brings the
// character to the very same place, turns and all.
TEST_F(StickReplay, ARecordedStickWalkReplaysToTheSamePlace) {
    BuildLevel();
    // The file lies beside the save folder, not in it, so the test removes it itself at the end.
    const std::string file = saveDir.string() + "-stick.json";
    // Kept by value and outside the block below, because it is compared after Restart has replaced
    // the level.
    glm::vec3 walked;
    // Building the level may already have moved the clock, so recorded times are measured from
    // here: an event noted at begun + 50/60 s belongs to frame 50.
    const double begun = world->secondsSimulated();
    {
        // The block ends the recorder's life before Restart, while the inputs it was built on are
        // still there.
        app::InputRecorder recorder(world->touch(), &world->keys());
        for (int frame = 0; frame < 150; ++frame) {
            if (frame == 5) {
                Stick(9000, 0);  // a stick swept across a frame: only where it ends is noted
                Stick(30000, -12000);
            }
            if (frame == 50) Stick(-20000, -26000);
            if (frame == 100) Stick(0, 0);
            if (frame == 110) Stick(150, -100);  // a resting stick's noise: not noted
            // The time is set before the frame runs. The replay below passes the same clock to
            // InjectDue at the same point of its loop, so an event lands on the frame it was made
            // in.
            recorder.SetTime(world->secondsSimulated());
            world->RunFrames(1);
        }
        walked = player->transform().position();
        std::string error;
        ASSERT_TRUE(recorder.Save(file, error)) << error;
    }
    const nlohmann::json recorded = nlohmann::json::parse(std::ifstream(file), nullptr, false);
    ASSERT_TRUE(recorded.is_array());
    std::vector<std::string> sticks;
    for (const auto& e : recorded)
        if (e.contains("stick")) sticks.push_back(std::to_string(static_cast<int>(std::lround((e["at"].get<double>() - begun) * 60.0))));
    // Five stick calls leave three notes: the two in frame 5 count as one, and the small noise in
    // frame 110 leaves none.
    EXPECT_EQ(sticks, (std::vector<std::string>{"5", "50", "100"}));

    Restart();
    const glm::vec3 start = player->transform().position();
    // Without this check a character that never moved in either run would pass the comparison at
    // the end.
    ASSERT_GT(glm::length(walked - start), 1.0f) << "the stick walked the character";
    app::InputReplay replay;
    std::string error;
    ASSERT_TRUE(replay.Load(file, error)) << error;
    for (int frame = 0; frame < 150; ++frame) {
        replay.InjectDue(world->secondsSimulated(), world->touch(), &world->keys());
        world->RunFrames(1);
    }
    // Compared exactly, with no tolerance: an event one frame late or a rounded deflection would
    // end the walk elsewhere.
    EXPECT_EQ(player->transform().position(), walked);
    std::filesystem::remove(file);
}
