#pragma once
// Runs the hordehaul executable the way a tool or a player's shell would, for tests that
// need the real program: its options, exit codes and printed lines.
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

struct GameRun {
    int status = -1;  // the exit code, or -1 when the program did not exit normally
    std::string output;
};

/// `withStderr` false keeps only what the program prints on stdout (the summary, the bot's lines).
inline GameRun RunGame(const std::string& args, bool withStderr = true) {
    const std::string cmd = std::string(HORDEHAUL_BINARY) + " " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
    GameRun run;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p)) run.output.append(buf, n);
        const int raw = pclose(p);
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    return run;
}

/// The --summary line: the last line of the output that reads as a JSON object; null if none.
inline nlohmann::json SummaryOf(const std::string& out) {
    size_t end = out.size();
    while (end > 0) {
        const size_t newline = out.rfind('\n', end - 1);
        const size_t start = newline == std::string::npos ? 0 : newline + 1;
        if (start < end && out[start] == '{') {
            nlohmann::json line = nlohmann::json::parse(out.substr(start, end - start), nullptr, false);
            if (line.is_object()) return line;
        }
        if (newline == std::string::npos) break;
        end = newline;
    }
    return nullptr;
}

/// What two runs of the same input must agree on: everything but wall-clock timings.
inline nlohmann::json WithoutTimings(nlohmann::json summary) {
    if (summary.is_object()) summary.erase("profile");
    return summary;
}
