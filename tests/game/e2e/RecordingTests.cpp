#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

struct GameRun {
    int status = -1;
    std::string output;
};

GameRun RunGame(const std::string& args) {
    const std::string cmd = std::string(HORDEHAUL_BINARY) + " " + args + " 2>&1";
    GameRun run;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p)) run.output.append(buf, n);
        const int raw = pclose(p);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    return run;
}

}  // namespace

TEST(Recording, ASessionRecordingIsWrittenOrTheRunFails) {
    const fs::path dir = fs::temp_directory_path() / "hh-recording";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string common = "--headless --frames 3 --save-dir " + (dir / "save").string() + " --record ";

    const fs::path file = dir / "fingers.json";
    GameRun ok = RunGame(common + file.string());
    EXPECT_EQ(ok.status, 0) << ok.output;
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(file), nullptr, false);
    EXPECT_TRUE(doc.is_array()) << "the recording reads back as a list of finger events";

    // A full disk takes the small recording into the stream's buffer and refuses it only
    // when the file is closed: that must still fail the run, not end it as a success.
    GameRun full = RunGame(common + "/dev/full");
    EXPECT_EQ(full.status, 1) << full.output;
    EXPECT_NE(full.output.find("/dev/full: cannot be written"), std::string::npos) << full.output;
    fs::remove_all(dir);
}
