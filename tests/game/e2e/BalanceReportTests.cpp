/*
 * Plays the game headless through RunGame and checks its text output, its JSON summary and the
 * HTML report against each other, then checks the plot's tick maths directly. In the first test
 * the printed level endings are the reference: the summary's levels and the report's marks and
 * table must agree with them. The second test feeds in options that must be refused. Both runs
 * write only below a folder that the fixture makes for the test and removes after it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/BalanceReport.h"
#include "app/SvgPlot.h"
#include "game/e2e/GameRun.h"

namespace fs = std::filesystem;

namespace {

// Test name and process id together name the folder, so tests running at the same time in separate
// processes do not share saves or reports.
class BalanceReportRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              (std::string("hh-report-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
               std::to_string(getpid()));
        // A folder left by a killed run whose process id has come round again would otherwise
        // bring its old files into this test.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// A file that cannot be opened reads as an empty string, so callers must check for that
// themselves.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts matches that do not overlap: "aa" occurs once in "aaa". The searched text must not be
// empty, since the search would then never move forward.
size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace

// The bot plays a level, taps NEXT (or RESTART) and plays a second one, or until the frame
// cap; the summary lists every level that ended as its lines say, and the report holds one plot per
// series with axes and labels, and nothing that a browser would fetch or run.
TEST_F(BalanceReportRun, TheBotPlaysOnThroughNextAndTheReportDrawsEverySeries) {
    const fs::path report = dir / "balance.html";
    const GameRun run = RunGame("--headless --autoplay --levels 2 --frames 12000 --seed 3 --report " + report.string() +
                                    " --save-dir " + (dir / "save").string(),
                                /*withStderr=*/false);
    ASSERT_EQ(run.status, 0) << run.output;
    // The groups capture the level's index, its result and the game time at which it ended.
    const std::regex ended(R"(autoplay: level ([0-9]+) (won|lost) at ([0-9.]+) s)");
    // Each match points into run.output instead of copying it, so run has to outlive this list.
    std::vector<std::smatch> lines;
    for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), ended); it != std::sregex_iterator(); ++it)
        lines.push_back(*it);
    ASSERT_GE(lines.size(), 1u) << run.output;
    // The frame cap may stop the second level before it ends, so one ending is as valid as two,
    // while two starts are required either way.
    ASSERT_LE(lines.size(), 2u) << run.output;
    EXPECT_EQ(Count(run.output, "autoplay: level started at"), 2u) << run.output;
    EXPECT_EQ(Count(run.output, "autoplay: next pressed at") + Count(run.output, "autoplay: restart pressed at"), 1u)
        << "the last level's result panel is left as it is";

    const nlohmann::json summary = SummaryOf(run.output);
    ASSERT_TRUE(summary.is_object()) << run.output;
    ASSERT_TRUE(summary["levels"].is_array());
    ASSERT_EQ(summary["levels"].size(), lines.size()) << run.output;
    // Holds the previous level's end, because the printed times run on across levels. With ends at
    // 90 s and 200 s, the second level may report at most 110 s.
    double before = 0.0;
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const nlohmann::json& level = summary["levels"][i];
        EXPECT_EQ(level["index"], std::stoi(lines[i][1]));
        EXPECT_EQ(level["result"], lines[i][2].str());
        const double endedAt = std::stod(lines[i][3]);
        EXPECT_GT(level["seconds"].get<double>(), 10.0);
        EXPECT_LE(level["seconds"].get<double>(), endedAt - before) << "from its first touch to its end";
        before = endedAt;
    }
    // With a single ending the second level was still being played at the cap, so its state is the
    // started one.
    EXPECT_EQ(summary["levelState"], lines.size() == 2 ? "LevelFinished" : "LevelStarted");
    for (const char* field : {"moneyEarned", "moneySpent", "merges", "weaponsSold"}) EXPECT_TRUE(summary[field].is_number()) << field;
    EXPECT_TRUE(summary["upgradesBought"].is_array());

    const std::string html = Bytes(report);
    ASSERT_FALSE(html.empty());
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(Count(html, "<svg "), app::BalanceReport::SeriesNames().size());
    for (const std::string& series : app::BalanceReport::SeriesNames()) {
        SCOPED_TRACE(series);
        const size_t at = html.find("data-series=\"" + series + "\"");
        ASSERT_NE(at, std::string::npos);
        // Cuts out the text from this series' attribute to the next closing tag, so the counts
        // below cannot pick up another plot's axes or labels.
        const std::string svg = html.substr(at, html.find("</svg>", at) - at);
        EXPECT_GE(Count(svg, "class=\"axis\""), 3u) << "two axes and at least one tick";
        EXPECT_EQ(Count(svg, "class=\"label\""), 2u) << "both axes are named";
        EXPECT_TRUE(svg.find("<polyline") != std::string::npos || svg.find("<rect") != std::string::npos) << "something is drawn";
    }
    EXPECT_NE(html.find("L" + lines[0][1].str() + " " + lines[0][2].str()), std::string::npos)
        << "the level's end is marked on the time plots";
    // The levels table says what the first play did: its kills, and the money it ended with.
    std::smatch row;
    // The leading cell 1 pins the match to the first play's row. The groups are the result, the
    // kills and the money, and the money only has to be a whole number.
    ASSERT_TRUE(std::regex_search(html, row, std::regex(R"(<tr><td>1</td><td>[0-9]+</td><td class="name">(won|lost)</td><td>[0-9.]+</td><td>[0-9.]+</td><td>([0-9]+)</td><td>([0-9]+)</td>)")))
        << html.substr(html.find("<h2>Levels"));
    EXPECT_EQ(row[1].str(), lines[0][2].str());
    EXPECT_GT(std::stoi(row[2]), 0);
    // These are plain substring searches, so "href=" also catches "xlink:href=".
    for (const char* outside : {"<script", "src=", "href=", "url(", "@import", "@font-face", "<link"})
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
    EXPECT_FALSE(fs::exists(report.string() + ".part"));
}

TEST_F(BalanceReportRun, OptionsThatCannotWorkAreRefusedBeforeThePlay) {
    struct Case {
        const char* name;
        std::string args;
        std::string expected;
    };
    // Several parent folders are absent, not just the file. The check after the loop shows that
    // the refused run did not create the path.
    const std::string nowhere = (dir / "no" / "such" / "folder" / "report.html").string();
    const Case cases[] = {
        {"a report nobody can write", "--autoplay --report " + nowhere, nowhere + ": the report cannot be written"},
        {"a folder in the report's place", "--report " + dir.string(), dir.string() + ": the report cannot be written"},
        {"no levels", "--autoplay --levels 0", "--levels needs a positive whole number"},
        {"levels that are not a number", "--autoplay --levels two", "--levels needs a positive whole number, not \"two\""},
        {"levels without the bot", "--levels 2", "--levels says how many levels the bot plays: add --autoplay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two frames keep the run short even if a bad option is wrongly accepted.
        const GameRun run = RunGame("--headless --frames 2 --save-dir " + (dir / "save").string() + " " + c.args);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
    }
    EXPECT_FALSE(fs::exists(nowhere));
}

TEST(SvgPlotTicks, AxesStepInRoundNumbersAndCoverTheRange) {
    struct Case {
        double lo, hi;
        // An upper limit in these cases, not an exact number. For 0 to 716.7 with 6, steps of 100
        // would need 8 ticks, so the step becomes 200 and 4 ticks remain; with 8 allowed, steps of
        // 100 fit.
        int count;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {0, 10, 6, {0, 2, 4, 6, 8, 10}},
        {0, 1, 6, {0, 0.2, 0.4, 0.6, 0.8, 1.0}},
        {0, 716.7, 8, {0, 100, 200, 300, 400, 500, 600, 700}},
        {0, 716.7, 6, {0, 200, 400, 600}},
        {0, 110, 6, {0, 20, 40, 60, 80, 100}},
        {-5, 5, 6, {-4, -2, 0, 2, 4}},
        {3, 3, 6, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        const std::vector<double> ticks = app::SvgPlot::Ticks(c.lo, c.hi, c.count);
        ASSERT_EQ(ticks.size(), c.expected.size());
        // Steps such as 0.2 have no exact binary form, hence the tolerance.
        for (size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.expected[i], 1e-9);
    }
}
