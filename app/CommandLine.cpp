/*
 * Turns the program's arguments into a filled-in settings struct, or into one message saying why
 * they were refused. A single left-to-right pass matches each argument against the known options
 * and stores what it finds, with options that take a value consuming the argument after them.
 * Numbers must parse as a whole and lie in range before the pass goes on. Combinations are judged
 * after the pass, so the order in which options were typed does not matter. The first fault ends
 * the work, and the struct may then be partly filled.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

namespace app {

namespace {

// Strict on purpose: the whole text must be a number that fits T. With an int, "12" passes, while
// "12x", "", " 12" and "+12" fail. On failure out may still have been written, as "12x" leaves 12
// there, so callers must not use it then.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The first half catches text with no number and values too large for T; the second catches
    // leftovers, since from_chars stops happily at the first character it cannot use.
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The defaults quoted here are plain text, so a change to a default elsewhere has to be repeated
// in this string.
std::string Usage() {
    return "usage: hordehaul [options]\n"
           "  --headless         run without a window (the screen is still 540x960 pixels)\n"
           "  --frames N         stop after N frames (headless default: 600; with --autoplay: when the level ends)\n"
           "  --summary          print one JSON line of the final state\n"
           "  --screenshot FILE  write the last frame as PNG (needs a window and --frames)\n"
           "  --input FILE       replay timed events: fingers [{\"at\": s, \"finger\": n, \"phase\": \"down\"|\"move\"|\"up\", \"x\": px, \"y\": px}],\n"
           "                     keys {\"at\": s, \"key\": \"Escape\", \"phase\": \"down\"|\"up\"} (SDL key names) and gamepad buttons\n"
           "                     {\"at\": s, \"button\": \"a\"|\"b\"|\"start\"|\"dpup\"|..., \"phase\": ...}, the gamepad's left stick\n"
           "                     {\"at\": s, \"stick\": \"left\", \"phase\": \"move\", \"x\": -1..1, \"y\": -1..1} (y up); finger pixels are of a\n"
           "                     540x960 window unless the event names \"screenWidth\" and \"screenHeight\", and are\n"
           "                     scaled to the window's size now\n"
           "  --record FILE      write this session's fingers, keys, gamepad buttons and left stick in the --input format\n"
           "  --autoplay         a bot plays the level through the touch screen and reports how it went\n"
           "  --levels N         with --autoplay: play N levels in a row (NEXT after a win, RESTART after a loss; default 1)\n"
           "  --report FILE      write a balancing report (money, kills, health, stack, upgrades, level times) as one HTML page\n"
           "  --scene FILE       open this level (e.g. scenes/level2.json) after the start scene's managers; another scene file alone\n"
           "  --data DIR         designer data folder (default: the installed data, else data/ next to the executable or in the source tree)\n"
           "  --save-dir DIR     where the save lives (default: $XDG_DATA_HOME/hordehaul)\n"
           "  --seed N           seed of the game's random numbers (default 1)\n"
           "  --check-data       load every scene, template and settings asset, print every fault\n"
           "  --help             this text\n";
}

bool ParseCommandLine(int argc, char** argv, CommandLine& out, std::string& error) {
    // The levels field already starts at 1, so its value cannot tell "--levels 1" from no option
    // at all; this flag can.
    bool levelsGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the argument after the current one and moves i onto it, so the loop's own ++i then
        // passes it. For "--frames 10 --seed 7", i goes from 1 to 2 here and the loop resumes at
        // 3.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            // "--frames --headless" forgot the number: taking the next option as the value
            // would drop that option silently (or name a file "--headless").
            if (std::string_view(argv[i + 1]).starts_with("--")) {
                // Just a double dash is refused, so "--frames -5" gets past this point and is
                // turned down by the range check with its own message.
                error = std::string(arg) + " needs a value before the next option " + argv[i + 1];
                return false;
            }
            into = argv[++i];
            // An empty value would quietly fall back to the default (the real save folder, say).
            if (into.empty()) {
                error = std::string(arg) + " needs a value, not an empty one";
                return false;
            }
            return true;
        };
        // Holds a number's raw text so that the error can quote what was typed.
        std::string text;
        if (arg == "--headless") out.headless = true;
        else if (arg == "--help" || arg == "-h") out.help = true;
        else if (arg == "--summary") out.summary = true;
        else if (arg == "--check-data") out.checkData = true;
        else if (arg == "--autoplay") out.autoplay = true;
        else if (arg == "--data") { if (!value(out.dataDir)) return false; }
        else if (arg == "--save-dir") { if (!value(out.saveDir)) return false; }
        else if (arg == "--scene") { if (!value(out.scenePath)) return false; }
        else if (arg == "--screenshot") { if (!value(out.screenshot)) return false; }
        else if (arg == "--input") { if (!value(out.inputFile)) return false; }
        else if (arg == "--record") { if (!value(out.recordFile)) return false; }
        else if (arg == "--report") { if (!value(out.reportFile)) return false; }
        else if (arg == "--levels") {
            if (!value(text)) return false;
            if (!ParseNumber(text, out.levels) || out.levels <= 0) {
                error = "--levels needs a positive whole number, not \"" + text + "\"";
                return false;
            }
            levelsGiven = true;
        }
        else if (arg == "--frames") {
            int frames = 0;
            if (!value(text)) return false;
            if (!ParseNumber(text, frames) || frames <= 0) {
                error = "--frames needs a positive whole number, not \"" + text + "\"";
                return false;
            }
            // Stored after the check, so a frame count that is present is at least 1.
            out.frames = frames;
        } else if (arg == "--seed") {
            if (!value(text)) return false;
            if (!ParseNumber(text, out.seed)) {
                error = "--seed needs a whole number from 0 to 4294967295, not \"" + text + "\"";
                return false;
            }
        } else {
            error = "unknown option \"" + std::string(arg) + "\"";
            return false;
        }
    }
    if (out.autoplay && !out.inputFile.empty()) {
        error = "--autoplay and --input both drive the fingers: choose one";
        return false;
    }
    if (levelsGiven && !out.autoplay) {
        error = "--levels says how many levels the bot plays: add --autoplay";
        return false;
    }
    if (!out.screenshot.empty() && out.headless) {
        error = "--screenshot needs a window: drop --headless";
        return false;
    }
    // Tests whether a count was given at all, not whether it is zero.
    if (!out.screenshot.empty() && !out.frames) {
        error = "--screenshot needs --frames N to know which frame to write";
        return false;
    }
    return true;
}

}  // namespace app
