/*
 * Turns text or a whole file into JSON and the parser's exceptions into error strings. ReadFile
 * loads the bytes, hands them to Parse and puts the path before the message Parse leaves. Describe
 * shortens the exception text on the way.
 */
#include "engine/data/JsonReader.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// nlohmann's messages start with "[json.exception.parse_error.101] " and end with the
// token it last read; keep the position and the reason only.
std::string Describe(const nlohmann::json::exception& e) {
    std::string what = e.what();
    // Cuts after the first "] " only, so brackets later in the message survive.
    if (const size_t close = what.find("] "); what.starts_with("[json.exception.") && close != std::string::npos)
        what = what.substr(close + 2);
    if (const size_t token = what.find("; last read:"); token != std::string::npos) what.resize(token);
    return what;
}

}  // namespace

bool JsonReader::Parse(std::string_view text, nlohmann::json& out, std::string& error) {
    try {
        out = nlohmann::json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::exception& e) {
        // Null replaces whatever `out` held, so a failed parse leaves no earlier document behind.
        out = nullptr;
        error = "malformed JSON: " + Describe(e);
        return false;
    }
}

bool JsonReader::ReadFile(const std::string& path, nlohmann::json& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read (" + std::generic_category().message(errno) + ")";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // An empty file is no read error; it goes on to Parse, which reports it as malformed.
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    if (!Parse(buffer.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace engine
