#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "game/e2e/GameRun.h"

namespace fs = std::filesystem;

namespace {

class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              (std::string("hh-sound-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Walk up and right into the first zombies of level 1: the first bite lands at about 2.5 s.
        std::ofstream(dir / "walk.json") << R"([{"at":0.2,"finger":0,"phase":"down","x":270,"y":300},
            {"at":0.3,"finger":0,"phase":"move","x":370,"y":480},{"at":5.5,"finger":0,"phase":"up","x":370,"y":480}])";
    }
    void TearDown() override { fs::remove_all(dir); }

    /// The walk in its own save folder, with SDL's disk driver writing what is mixed to `raw`.
    std::string Command(const std::string& prefix, const std::string& options, const fs::path& raw,
                        const std::string& save) const {
        return prefix + "env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + raw.string() + "' " + HORDEHAUL_BINARY + " " +
               options + " --frames 360 --summary --input '" + (dir / "walk.json").string() + "' --save-dir '" +
               (dir / save).string() + "'";
    }

    fs::path dir;
};

std::string Output(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen((cmd + " 2>&1").c_str(), "r")) {
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    return out;
}

int PeakOf(const fs::path& raw) {
    std::ifstream in(raw, std::ios::binary);
    int peak = 0;
    int16_t s;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

}  // namespace

TEST_F(Sound, AHeadlessRunOpensNoAudioDeviceYetCountsItsSounds) {
    const fs::path raw = dir / "out.raw";
    const std::string out = Output(Command("", "--headless", raw, "save"));
    const nlohmann::json summary = SummaryOf(out);
    ASSERT_TRUE(summary.is_object()) << out;
    EXPECT_FALSE(fs::exists(raw)) << "a headless run must not open the disk device";
    EXPECT_EQ(summary["audio"]["device"], false);
    EXPECT_EQ(summary["audio"]["music"], "music_play.wav");
    EXPECT_GE(summary["audio"]["sounds"].value("LevelStart", 0), 1);
    EXPECT_GE(summary["audio"]["sounds"].value("ZombieBite", 0), 1) << "the walk must end in a bite";
    EXPECT_EQ(out.find("no sound device"), std::string::npos) << "headless is silent on purpose, not for want of a device";
}

// Windowed runs under Xvfb mix into SDL's disk driver. With the music turned down in the
// saved settings the bite and the blows are what is heard; muted, the same walk is silence.
TEST_F(Sound, AWindowedRunWritesTheBiteAsSoundAndMutedItIsSilent) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const std::pair<const char*, const char*> runs[] = {{"loud", R"({"MusicVolume": 0})"}, {"muted", R"({"Muted": true})"}};
    std::string both;
    for (const auto& [name, settings] : runs) {
        std::string error;
        auto store = engine::KeyValueStore::Open((dir / name).string(), error);
        ASSERT_TRUE(store && store->Store("settings", settings)) << error;
        both += Command("xvfb-run -a -s '-screen 0 540x960x24' env SDL_VIDEODRIVER=x11 ", "", dir / (std::string(name) + ".raw"),
                        name) +
                " > '" + (dir / (std::string(name) + ".out")).string() + "' 2>&1 & ";
    }
    // Side by side: each walk takes its six seconds of real time.
    ASSERT_EQ(std::system((both + "wait").c_str()), 0);
    for (const auto& [name, settings] : runs) {
        SCOPED_TRACE(name);
        std::ifstream in(dir / (std::string(name) + ".out"));
        const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const nlohmann::json summary = SummaryOf(out);
        ASSERT_TRUE(summary.is_object()) << out;
        EXPECT_EQ(summary["audio"]["device"], true) << out;
        EXPECT_GE(summary["audio"]["sounds"].value("ZombieBite", 0), 1) << "the walk must end in a bite";
        const fs::path raw = dir / (std::string(name) + ".raw");
        ASSERT_TRUE(fs::exists(raw) && fs::file_size(raw) > 0);
        if (std::string(name) == "loud") {
            EXPECT_GT(PeakOf(raw), 1000);
        } else {
            EXPECT_EQ(PeakOf(raw), 0);
        }
    }
}

// Without a sound card the player reads our one line that the game plays silently, not the
// sound library's own complaints before it. An empty ALSA configuration knows no card on any machine.
TEST_F(Sound, AWindowedRunWithoutASoundCardSaysSoInOneLine) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::ofstream(dir / "empty.conf").flush();
    const std::string out = Output("xvfb-run -a -s '-screen 0 540x960x24' env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH='" +
                                   (dir / "empty.conf").string() + "' " + HORDEHAUL_BINARY + " --frames 10 --summary --save-dir '" +
                                   (dir / "save").string() + "'");
    const nlohmann::json summary = SummaryOf(out);
    ASSERT_TRUE(summary.is_object()) << out;
    EXPECT_EQ(summary["audio"]["device"], false) << out;
    EXPECT_NE(out.find("no sound device"), std::string::npos) << out;
    EXPECT_EQ(out.find("ALSA lib"), std::string::npos) << out;
}
