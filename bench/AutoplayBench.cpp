#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// The whole game as a player's machine runs it: the shipped executable, headless, from a
// fresh save with the level's navigation mesh already cached (as on every start but the
// first). "AutoplayLevel1" is the built-in bot playing level 1 to its end: the figure that
// counts is "x_real_time", game seconds per wall second (the goal is 300 or more).
// "StartUp" is the time to a first frame of level 1: data, UI, the level and its cached
// mesh. Both run the executable beside this program's folder, or the one HH_HORDEHAUL names.

namespace {

namespace fs = std::filesystem;

fs::path Executable() {
    if (const char* named = std::getenv("HH_HORDEHAUL")) return named;
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "hordehaul";
}

/// A folder of its own under the system's temporary folder, removed with the object.
struct TempFolder {
    fs::path path;
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "hh-autoplay-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

/// Runs the game with `options` and a save folder of its own; the last line it prints.
std::string Run(const std::string& options, const fs::path& saveDir) {
    std::string command = "'";
    command.append(Executable().string()).append("' ").append(options);
    command.append(" --save-dir '").append(saveDir.string()).append("' 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string last, line;
    std::array<char, 4096> chunk{};
    while (fgets(chunk.data(), static_cast<int>(chunk.size()), pipe)) {
        line += chunk.data();
        if (!line.empty() && line.back() == '\n') {
            last = line;
            line.clear();
        }
    }
    if (!line.empty()) last = line;
    pclose(pipe);
    return last;
}

/// The "seconds" field of a --summary line: the game time simulated.
double GameSeconds(const std::string& summary) {
    const std::string key = "\"seconds\":";
    const size_t at = summary.rfind(key);
    return at == std::string::npos ? 0.0 : std::strtod(summary.c_str() + at + key.size(), nullptr);
}

/// A save folder holding only the navigation mesh cache of an earlier run.
class WarmCache {
public:
    WarmCache() { Run("--headless --frames 5", _seed.path); }
    void CopyInto(const fs::path& saveDir) const {
        const fs::path cache = _seed.path / "navcache";
        if (fs::exists(cache)) fs::copy(cache, saveDir / "navcache", fs::copy_options::recursive);
    }

private:
    TempFolder _seed;
};

void TimedRuns(benchmark::State& state, const std::string& options, bool reportRealTime) {
    if (!fs::exists(Executable())) {
        state.SkipWithError(("no game executable at " + Executable().string() + " (set HH_HORDEHAUL)").c_str());
        return;
    }
    const WarmCache warm;
    double gameSeconds = 0.0, wallSeconds = 0.0;
    for (auto _ : state) {
        // Timed by hand around the run alone: making and removing the save folder is not the game's.
        TempFolder save;
        warm.CopyInto(save.path);
        const auto start = std::chrono::steady_clock::now();
        const std::string summary = Run(options, save.path);
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(wall.count());
        const double played = GameSeconds(summary);
        if (played <= 0.0) {
            state.SkipWithError("the game printed no summary");
            return;
        }
        gameSeconds += played;
        wallSeconds += wall.count();
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    if (reportRealTime) state.counters["x_real_time"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
}

void AutoplayLevel1(benchmark::State& state) { TimedRuns(state, "--headless --autoplay --summary", true); }
void StartUp(benchmark::State& state) { TimedRuns(state, "--headless --frames 1 --summary", false); }

}  // namespace

BENCHMARK(AutoplayLevel1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(StartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
