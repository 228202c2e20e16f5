/*
 * Covers haptic playback, log capture and the analytics file. Haptics and Analytics keep their
 * state behind static calls, so tests clear or shut them down instead of relying on a fresh
 * object. LogCapture is how the tests see warnings, and Quiet keeps those expected lines off
 * stderr. The analytics tests write into a temporary directory of their own and read the file back
 * line by line.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Analytics.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Turns echo back on when the scope ends, also when an ASSERT leaves the test early.
struct Quiet {
    Quiet() { Log::SetEchoToStderr(false); }
    ~Quiet() { Log::SetEchoToStderr(true); }
};

TEST(Haptics, PlaysAreLoggedAndRecordedInOrderAndUnknownNamesWarnOnce) {
    Quiet quiet;
    LogCapture log;
    // The record is shared by the whole process, so it is emptied before counting.
    Haptics::Clear();
    Haptics::Play("Success");
    Haptics::Play("HeavyImpact");
    Haptics::Play("Rumble");
    Haptics::Play("Rumble");
    // An unknown name is still recorded on both plays; only its warning is limited to one.
    EXPECT_EQ(Haptics::Played(), (std::vector<std::string>{"Success", "HeavyImpact", "Rumble", "Rumble"}));
    EXPECT_EQ(log.Count("haptic: Success"), 1);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log.Count("unknown pattern \"Rumble\""), 1);
    Haptics::Clear();
    EXPECT_TRUE(Haptics::Played().empty());
}

TEST(LogCapture, InnermostCaptureSeesEachLine) {
    Quiet quiet;
    LogCapture outer;
    Log::Info("before");
    {
        LogCapture inner;
        Log::Error("inside");
        EXPECT_TRUE(inner.Contains("inside"));
        ASSERT_EQ(inner.Lines().size(), 1u);
        EXPECT_EQ(inner.Lines()[0].level, LogLevel::Error);
    }
    Log::Warning("after");
    // The outer capture takes over again once the inner one is gone. What the inner one caught is
    // not passed on.
    EXPECT_EQ(outer.Count("before"), 1);
    EXPECT_FALSE(outer.Contains("inside"));
    EXPECT_EQ(outer.Count("after"), 1);
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer.
        // Afterwards the same string holds the real directory name.
        std::string pattern = (fs::temp_directory_path() / "hh-analytics-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
    }
    void TearDown() override {
        // Analytics outlives the fixture, so it is shut down before its directory is removed.
        Analytics::Shutdown();
        fs::remove_all(_root);
    }
    // Expects one JSON value per line; parse throws on a blank or broken line, which fails the
    // test.
    std::vector<nlohmann::json> ReadLines(const fs::path& file) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    fs::path _root;
};

TEST_F(AnalyticsTest, EventsAreAppendedAsJsonLines) {
    // Neither level exists yet, so Initialize has to create both.
    const fs::path dir = _root / "nested" / "dir";
    ASSERT_TRUE(Analytics::Initialize(dir.string()));
    EXPECT_TRUE(Analytics::IsInitialized());
    Analytics::LogEvent("level_start", {{"level", 3}, {"weapon", "bow"}, {"ratio", 0.5}, {"first", true}});
    Analytics::LogEvent("quit");
    // A second run appends rather than starting over.
    ASSERT_TRUE(Analytics::Initialize(dir.string()));
    Analytics::LogEvent("level_finish", {{"won", false}});

    // Read without a Shutdown first, so events must already have reached the file by the time
    // LogEvent returns.
    const auto lines = ReadLines(dir / Analytics::kFileName);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "level_start");
    EXPECT_EQ(lines[0]["params"], (nlohmann::json{{"level", 3}, {"weapon", "bow"}, {"ratio", 0.5}, {"first", true}}));
    EXPECT_TRUE(lines[0]["time"].is_number());
    EXPECT_EQ(lines[1]["event"], "quit");
    EXPECT_TRUE(lines[1]["params"].empty());
    EXPECT_EQ(lines[2]["params"]["won"], false);
}

TEST_F(AnalyticsTest, UnusableDirectoryIsAWarningNotAFailure) {
    Quiet quiet;
    LogCapture log;
    // A plain file takes the place of a parent directory, so "file/sub" cannot be created.
    std::ofstream(_root / "file") << "in the way";
    EXPECT_FALSE(Analytics::Initialize((_root / "file" / "sub").string()));
    EXPECT_FALSE(Analytics::IsInitialized());
    Analytics::LogEvent("dropped");
    Analytics::LogEvent("dropped too");
    // Without this, the loop below would pass on an empty log.
    ASSERT_FALSE(log.Lines().empty());
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Warning) << line.text;
    // Two events were dropped, but only one line may say so.
    EXPECT_EQ(log.Count("dropping"), 1);
}

}  // namespace
