#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// The one way text from outside (designer data, a saved record, a replay file) becomes
/// JSON. The parser throws for more than bad syntax (a number beyond a double, say);
/// here every such failure is an error message, never an exception.
class JsonReader {
public:
    /// False with `error` ("malformed JSON at line L, column C: what"). The message never
    /// quotes the text it read: a file that is not ours must not be echoed into the log.
    static bool Parse(std::string_view text, nlohmann::json& out, std::string& error);
    /// Parse over a whole file; false with "path: ..." when it cannot be read or parsed.
    static bool ReadFile(const std::string& path, nlohmann::json& out, std::string& error);
};

}  // namespace engine
