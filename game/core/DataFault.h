#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

/// Bad designer data met during play: said once per object and fault, so a zombie horde
/// with the same hole does not flood the log, and play goes on.
class DataFault {
public:
    /// Writes "<object path>: <what>" as an error the first time this pair is seen.
    static void LogOnce(const engine::GameObject& where, std::string_view what);
    /// For tests that count the lines of one run.
    static void Forget();
};
