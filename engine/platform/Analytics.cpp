/*
 * Appends game events to a file, one JSON object per line. Initialize opens the file, LogEvent
 * builds and flushes a line, and Shutdown closes it; all three share one function-local sink that
 * also remembers which warnings were given. Events logged while no file is open are dropped.
 */
#include "engine/platform/Analytics.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Log.h"

namespace engine {

namespace {

struct Sink {
    std::ofstream file;
    std::string path;
    bool warnedDropped = false;
    bool warnedWrite = false;
};

Sink& TheSink() {
    static Sink sink;
    return sink;
}

nlohmann::json ToJson(const AnalyticsValue& value) {
    switch (value.kind()) {
        case AnalyticsValue::Kind::Text: return value.text();
        case AnalyticsValue::Kind::Integer: return value.integer();
        case AnalyticsValue::Kind::Number: return value.number();
        case AnalyticsValue::Kind::Flag: return value.flag();
    }
    return nullptr;
}

}  // namespace

bool Analytics::Initialize(const std::string& directory) {
    // Closes any earlier file and resets the warning flags, so calling Initialize twice is a clean
    // restart.
    Shutdown();
    Sink& sink = TheSink();
    std::error_code ec;
    // create_directories returns false for a directory that already exists, so the comma
    // expression tests the error code instead.
    if (directory.empty() || (std::filesystem::create_directories(directory, ec), ec)) {
        Log::Warning("analytics: cannot create the directory \"" + directory + "\"" + (ec ? ": " + ec.message() : "") +
                     "; events are not recorded");
        return false;
    }
    sink.path = (std::filesystem::path(directory) / kFileName).string();
    // Append mode keeps the lines of earlier runs; binary mode keeps '\n' from being translated.
    sink.file.open(sink.path, std::ios::out | std::ios::app | std::ios::binary);
    if (!sink.file) {
        Log::Warning("analytics: cannot open " + sink.path + "; events are not recorded");
        sink.file.clear();
        return false;
    }
    return true;
}

bool Analytics::IsInitialized() { return TheSink().file.is_open(); }

void Analytics::Shutdown() {
    Sink& sink = TheSink();
    if (sink.file.is_open()) sink.file.close();
    sink.file.clear();
    sink.path.clear();
    sink.warnedDropped = sink.warnedWrite = false;
}

void Analytics::LogEvent(std::string_view name, const AnalyticsParams& params) {
    Sink& sink = TheSink();
    if (!sink.file.is_open()) {
        // Warns for the first dropped event only; Shutdown, and so Initialize, arms the warning
        // again.
        if (!sink.warnedDropped) Log::Warning("analytics: not initialised; dropping \"" + std::string(name) + "\" and later events");
        sink.warnedDropped = true;
        return;
    }
    nlohmann::json fields = nlohmann::json::object();
    // When a key appears twice in the parameters, the last value wins.
    for (const auto& [key, value] : params) fields[key] = ToJson(value);
    // Written as fractional seconds since the Unix epoch, from the wall clock, so times can jump
    // if the clock is set.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const nlohmann::json line = {
        {"time", std::chrono::duration<double>(now).count()},
        {"event", std::string(name)},
        {"params", std::move(fields)},
    };
    // Replace rather than throw on text that is not UTF-8: a bad name must not stop the game.
    sink.file << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    sink.file.flush();
    if (!sink.file && !sink.warnedWrite) {
        Log::Warning("analytics: cannot write to " + sink.path);
        sink.warnedWrite = true;
        sink.file.clear();
    }
}

}  // namespace engine
