#pragma once
#include <string_view>

namespace engine {
class GameObject;
}

/// Bad designer data met during play: said once, naming the first object it was met on,
/// so a horde of zombies with the same hole does not flood the log; play goes on.
class DataFault {
public:
    /// Writes "<object path>: <what>" as an error the first time `what` is met.
    static void LogOnce(const engine::GameObject& where, std::string_view what);
    /// For tests that count the lines of one run.
    static void Forget();
};
