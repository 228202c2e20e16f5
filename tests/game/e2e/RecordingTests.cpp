#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/e2e/GameRun.h"

namespace fs = std::filesystem;

TEST(Recording, ASessionRecordingIsWrittenOrTheRunFails) {
    const fs::path dir = fs::temp_directory_path() / ("hh-recording-" + std::to_string(::getpid()));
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
