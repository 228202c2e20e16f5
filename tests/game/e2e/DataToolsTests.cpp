/*
 * Runs each make_*.py script from the tools folder beside data/ into one scratch folder, then
 * compares every file found there byte for byte with its namesake in data/. The check goes one
 * way: a file in data/ that no tool writes goes unnoticed.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// Files in data/ written by a tool must be what the tool writes today: an edit by hand,
// or a tool changed without running it, fails here instead of surviving the next run.
TEST(DataTools, EveryToolWritesExactlyTheCommittedData) {
    const fs::path data = HORDEHAUL_SOURCE_DATA_DIR;
    const fs::path tools = data.parent_path() / "tools";
    const fs::path out = fs::temp_directory_path() / ("hh-data-tools-" + std::to_string(::getpid()));
    fs::remove_all(out);
    int toolsRun = 0;
    for (const auto& entry : fs::directory_iterator(tools)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("make_", 0) != 0 || entry.path().extension() != ".py") continue;
        SCOPED_TRACE(name);
        const std::string cmd = "python3 '" + entry.path().string() + "' --data '" + out.string() + "' 2>&1";
        const int raw = std::system(cmd.c_str());
        // The exit code means something only if the process ended by itself, so that is tested
        // first.
        ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << cmd;
        ++toolsRun;
    }
    // Guards against a loop that matched too few scripts and so compared little.
    EXPECT_GE(toolsRun, 4);

    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), out);
        SCOPED_TRACE(relative.string());
        ++files;
        ASSERT_TRUE(fs::is_regular_file(data / relative)) << "a tool writes a file data/ does not hold";
        // Comparing inside EXPECT_TRUE keeps whole file contents, pictures included, out of the
        // failure message.
        EXPECT_TRUE(Bytes(entry.path()) == Bytes(data / relative))
            << "data/" << relative.string() << " differs from what its tool writes: run the tool and commit its output";
    }
    EXPECT_GT(files, 50) << "the levels, settings and pictures";
    fs::remove_all(out);
}
