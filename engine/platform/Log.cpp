/*
 * Sends each log line to the innermost active capture and, unless echo is off, to stderr. Captures
 * form a stack through their previous pointers.
 */
#include "engine/platform/Log.h"

#include <cstdio>

namespace engine {

namespace {
LogCapture* g_capture = nullptr;
bool g_echo = true;
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    // Comes before the echo test, so silenced lines are still captured.
    if (g_capture) g_capture->_lines.push_back({level, std::string(text)});
    if (!g_echo) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // A string_view need not end in a null, hence the explicit length.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

void Log::SetEchoToStderr(bool echo) { g_echo = echo; }

LogCapture::LogCapture() : _previous(g_capture) { g_capture = this; }
// Captures must be destroyed in reverse order of creation.
LogCapture::~LogCapture() { g_capture = _previous; }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts lines, not occurrences.
int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& line : _lines)
        if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
