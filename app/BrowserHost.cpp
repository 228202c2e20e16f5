#include "app/BrowserHost.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

namespace app {

namespace {

std::function<bool()> g_frame;
std::function<std::string()> g_summary;
std::string g_lastSummary;
bool g_ended = false;

bool g_framed = false;

void RunFrame(void*) {
    if (g_ended) return;
    const bool more = g_frame();
    if (more && !g_framed) {
        g_framed = true;
        EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
    }
    if (!more) {
        g_ended = true;
        emscripten_cancel_main_loop();
        // The page learns that the run is over (a --frames cap) and can read its last state.
        std::printf("%s\n", g_summary().c_str());
        EM_ASM({ if (Module.onGameEnded) Module.onGameEnded(); });
    }
}

}  // namespace

void BrowserHost::Run(std::function<bool()> frame, std::function<std::string()> summary) {
    g_frame = std::move(frame);
    g_summary = std::move(summary);
    // 0 frames per second: the browser's animation frame, which also stops in a hidden tab.
    emscripten_set_main_loop_arg(RunFrame, nullptr, 0, true);
    std::abort();  // not reached: the call above leaves main for good
}

}  // namespace app

extern "C" {

/// The game's state as the --summary JSON line; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* hordehaul_summary() {
    app::g_lastSummary = app::g_summary ? app::g_summary() : std::string("{}");
    return app::g_lastSummary.c_str();
}

/// A hidden tab stops the game; the first frame back is clamped like any other stall.
EMSCRIPTEN_KEEPALIVE void hordehaul_pause() { emscripten_pause_main_loop(); }
EMSCRIPTEN_KEEPALIVE void hordehaul_resume() {
    if (!app::g_ended) emscripten_resume_main_loop();
}

}  // extern "C"
