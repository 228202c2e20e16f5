#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// One parameter value of an analytics event: text, a whole number, a number or a flag.
class AnalyticsValue {
public:
    enum class Kind { Text, Integer, Number, Flag };

    AnalyticsValue(const char* text) : _kind(Kind::Text), _text(text ? text : "") {}
    AnalyticsValue(std::string_view text) : _kind(Kind::Text), _text(text) {}
    AnalyticsValue(const std::string& text) : _kind(Kind::Text), _text(text) {}
    AnalyticsValue(bool flag) : _kind(Kind::Flag), _flag(flag) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    AnalyticsValue(T value) : _kind(Kind::Integer), _integer(static_cast<int64_t>(value)) {}
    template <std::floating_point T>
    AnalyticsValue(T value) : _kind(Kind::Number), _number(static_cast<double>(value)) {}

    Kind kind() const { return _kind; }
    const std::string& text() const { return _text; }
    int64_t integer() const { return _integer; }
    double number() const { return _number; }
    bool flag() const { return _flag; }

private:
    Kind _kind;
    std::string _text;
    int64_t _integer = 0;
    double _number = 0.0;
    bool _flag = false;
};

using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

/// The analytics facade. Nothing leaves the machine: events are appended as JSON lines
/// to `analytics.jsonl` in the directory given at start. Analytics never stops the game:
/// every failure is a warning and the event is dropped.
class Analytics {
public:
    /// Opens (creating the directory) the event file; false with a warning when it cannot.
    static bool Initialize(const std::string& directory);
    /// Written and flushed at once, so a killed game keeps what it logged.
    static void LogEvent(std::string_view name, const AnalyticsParams& params = {});
    static bool IsInitialized();
    /// Closes the file; the next Initialize starts again (tests, a new world).
    static void Shutdown();
    static constexpr const char* kFileName = "analytics.jsonl";
};

}  // namespace engine
