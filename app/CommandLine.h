#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct CommandLine {
    bool headless = false;
    bool help = false;
    bool summary = false;
    bool checkData = false;
    bool autoplay = false;
    std::optional<int> frames;
    /// Levels the bot plays in a row (with --autoplay).
    int levels = 1;
    /// Where the balancing report goes; empty: none.
    std::string reportFile;
    uint32_t seed = 1;
    std::string dataDir;
    std::string saveDir;
    std::string scenePath;
    std::string screenshot;
    std::string inputFile;
    std::string recordFile;
};

/// False with a message for an unknown option or a bad value.
bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error);
std::string Usage();

}  // namespace app
