#pragma once
#include <functional>
#include <string>

namespace app {

/// The browser build's side of the executable: the page, not a loop of ours, decides when
/// a frame runs, and it reads the game's state through functions the module exports
/// (`hordehaul_summary`, `hordehaul_pause`, `hordehaul_resume`; see web/shell.js).
class BrowserHost {
public:
    /// Runs `frame` once per animation frame until it returns false; `summary` answers the
    /// page's requests for the --summary JSON. Never returns: the callbacks' captures must
    /// live on main's stack, which the browser keeps.
    [[noreturn]] static void Run(std::function<bool()> frame, std::function<std::string()> summary);
};

}  // namespace app
