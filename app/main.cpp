// The hordehaul executable: plays from the start scene in a window, or headless for
// tests, bots and designers' checks.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "app/BalanceReport.h"
#ifdef __EMSCRIPTEN__
#include "app/BrowserHost.h"
#endif
#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/DataLibrary.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/FrameProfile.h"
#include "game/GameComponents.h"
#include "game/GameSummary.h"
#include "game/core/GameStarter.h"

namespace fs = std::filesystem;

namespace {

/// An installed game's data (<prefix>/bin/../share/hordehaul/data) comes first, so a
/// package never plays from a build tree left on the machine; then data/ next to the
/// executable, one folder up (build/), and the source tree's.
std::string FindDataDir(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::canonical(fs::path("/proc/self/exe"), ec);
    if (ec) exe = fs::absolute(argv0, ec);
    const fs::path bin = exe.parent_path();
    for (const fs::path& candidate :
         {bin.parent_path() / "share" / "hordehaul" / "data", bin / "data", bin.parent_path() / "data"})
        if (fs::is_regular_file(candidate / "build.json", ec)) return candidate.lexically_normal().string();
    return HORDEHAUL_SOURCE_DATA_DIR;
}

/// Milliseconds to the microsecond: finer is noise, and the line stays readable.
double Milliseconds(double seconds) { return std::round(seconds * 1e6) / 1e3; }

/// Where the run's time went, stage by stage, so a slow frame can be attributed.
nlohmann::json ProfileSummary() {
    using engine::FrameProfile;
    nlohmann::json profile;
    const int64_t frames = FrameProfile::framesProfiled();
    profile["frames"] = frames;
    for (size_t i = 0; i < static_cast<size_t>(engine::ProfileStage::Count); ++i) {
        const auto stage = static_cast<engine::ProfileStage>(i);
        const engine::ProfileStageTotals& t = FrameProfile::totals(stage);
        profile[FrameProfile::Name(stage)] = {
            {"totalMs", Milliseconds(t.totalSeconds)},
            {"meanMs", Milliseconds(frames > 0 ? t.totalSeconds / static_cast<double>(frames) : 0.0)},
            {"worstMs", Milliseconds(t.worstFrameSeconds)},
        };
    }
    return profile;
}

/// Whether sound reached a device, the music playing and how often each sound started.
nlohmann::json AudioSummary(const engine::AudioSystem& audio) {
    nlohmann::json sounds = nlohmann::json::object();
    for (const auto& [name, count] : audio.StartCounts()) sounds[name] = count;
    const std::string& music = audio.currentMusic();
    return {{"device", audio.deviceOpen()},
            {"music", music.empty() ? std::string() : fs::path(music).filename().string()},
            {"muted", audio.muted()},
            {"sounds", sounds}};
}

nlohmann::json Summary(engine::World& world, const app::BalanceReport& session) {
    nlohmann::json summary;
    summary["frames"] = world.framesRun();
    summary["seconds"] = world.secondsSimulated();
    summary["scene"] = world.scenes().activeScene().buildIndex();
    summary["objects"] = world.scenes().objectCount();
    AddGameSummary(summary);
    summary["levels"] = session.LevelsJson();
    summary["audio"] = AudioSummary(world.audio());
    summary["profile"] = ProfileSummary();
    return summary;
}

void PrintSummary(engine::World& world, const app::BalanceReport& session) {
    std::printf("%s\n", Summary(world, session).dump().c_str());
}

int RunCheckData(const std::string& dataDir) {
    engine::WorldOptions options;
    options.dataDir = dataDir;
    options.registerGameComponents = RegisterGameComponents;
    engine::World world(options);
    engine::Log::SetEchoToStderr(false);
    std::vector<std::string> faults;
    try {
        faults = world.data()->CheckAll();
    } catch (const std::exception& e) {
        // Every reader reports bad data as a fault; reaching here is our bug, still not a pass.
        faults.push_back(std::string("the check stopped early: ") + e.what());
    }
    engine::Log::SetEchoToStderr(true);
    for (const auto& fault : faults) std::printf("%s\n", fault.c_str());
    if (faults.empty()) {
        std::printf("data is sound: %s\n", dataDir.c_str());
        return 0;
    }
    std::printf("%zu fault%s found\n", faults.size(), faults.size() == 1 ? "" : "s");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    app::CommandLine cl;
    std::string usageError;
    if (!app::ParseCommandLine(argc, argv, cl, usageError)) {
        std::fprintf(stderr, "hordehaul: %s\n\n%s", usageError.c_str(), app::Usage().c_str());
        return 2;
    }
    if (cl.help) {
        std::printf("%s", app::Usage().c_str());
        return 0;
    }
    const std::string dataDir = cl.dataDir.empty() ? FindDataDir(argv[0]) : cl.dataDir;
    if (std::error_code ec; !cl.dataDir.empty() && !fs::is_directory(cl.dataDir, ec)) {
        std::fprintf(stderr, "hordehaul: --data %s: %s\n", cl.dataDir.c_str(),
                     fs::exists(cl.dataDir, ec) ? "is not a folder" : "no such folder");
        return 2;
    }
    if (cl.checkData) return RunCheckData(dataDir);

    engine::WorldOptions options;
    options.headless = cl.headless;
    options.dataDir = dataDir;
    options.saveDir = cl.saveDir;
    options.seed = cl.seed;
#ifdef __EMSCRIPTEN__
    options.paceFrames = false;  // the browser's frame callback is the pace
#endif
    options.registerGameComponents = RegisterGameComponents;
    engine::World world(options);

    std::string error;
    bool booted = false;
    {
        // A scene that fails to build is reported by the engine's log already; saying it
        // again would print every fault twice.
        engine::LogCapture bootLog;
        booted = GameStarter::BootWorld(world, cl.scenePath, error);
        if (!booted && !bootLog.Contains(error)) std::fprintf(stderr, "hordehaul: %s\n", error.c_str());
    }
    if (!booted) return 1;

    app::InputReplay replay;
    if (!cl.inputFile.empty() && !replay.Load(cl.inputFile, error)) {
        std::fprintf(stderr, "hordehaul: %s\n", error.c_str());
        return 2;
    }
    std::unique_ptr<app::InputRecorder> recorder;
    if (!cl.recordFile.empty()) {
        // Found out now, not after a whole session whose recording would then be lost.
        if (!app::InputRecorder::CheckWritable(cl.recordFile, error)) {
            std::fprintf(stderr, "hordehaul: %s\n", error.c_str());
            return 2;
        }
        recorder = std::make_unique<app::InputRecorder>(world.touch(), &world.keys());
    }

    // Follows every session: the summary lists its levels; --report draws it.
    app::BalanceReport session;
    if (!cl.reportFile.empty() && !app::BalanceReport::CheckWritable(cl.reportFile, error)) {
        std::fprintf(stderr, "hordehaul: %s\n", error.c_str());
        return 2;
    }

    app::Autoplay bot(cl.levels);
    bool loadFailed = false;
    // A bot's run ends with its last level; the cap only guards against a level that never does.
    const int frames = cl.frames.value_or(cl.autoplay ? 60 * 60 * 10 * cl.levels : cl.headless ? 600 : -1);
    world.beforeFrame = [&](engine::World& w) {
        if (!cl.inputFile.empty()) replay.InjectDue(w.secondsSimulated(), w.touch());
        if (cl.autoplay && !bot.Step(w)) return false;
        if (recorder) recorder->SetTime(w.secondsSimulated());
        if (w.framesRun() == frames - 1 && !cl.screenshot.empty()) w.RequestScreenshot(cl.screenshot);
        return true;
    };
    world.afterFrame = [&](engine::World& w) {
        session.Sample(w);
        // A level that cannot be built leaves the game on the scene before it; a headless run
        // has nobody to notice, so it stops and says so.
        if (!w.scenes().lastLoadError().empty()) {
            if (!loadFailed) std::fprintf(stderr, "hordehaul: a scene failed to load: %s\n", w.scenes().lastLoadError().c_str());
            loadFailed = true;
            if (cl.headless) return false;
        }
        return true;
    };
    // One pass of the main loop; false once the run is over.
    auto step = [&]() -> bool { return (frames < 0 || world.framesRun() < frames) && world.Tick(); };
#ifdef __EMSCRIPTEN__
    // The browser paces the frames itself and main never returns: the page reads the
    // game's state on demand instead of at exit.
    app::BrowserHost::Run(step, [&] { return Summary(world, session).dump(); });
#endif
    while (step()) {
    }
    int status = loadFailed ? 1 : 0;
    if (!cl.screenshot.empty() && !world.screenshotError().empty()) {
        std::fprintf(stderr, "hordehaul: screenshot not written: %s\n", world.screenshotError().c_str());
        status = 1;
    }
    if (recorder && !recorder->Save(cl.recordFile, error)) {
        std::fprintf(stderr, "hordehaul: %s\n", error.c_str());
        status = 1;
    }
    if (!cl.reportFile.empty() && !session.Write(cl.reportFile, error)) {
        std::fprintf(stderr, "hordehaul: %s\n", error.c_str());
        status = 1;
    }
    if (cl.summary || cl.autoplay) PrintSummary(world, session);
    return status;
}
