/*
 * Records a play session as it runs and turns the record into a single HTML page of plots and
 * tables. Sample is the entry point during play: it updates the kill, purchase and level trackers
 * in that order, then appends a point with the current money, health and stack when one is due.
 * Html draws everything from those points, purchases and levels, adding totals from the live
 * PlayStats counters, and Write puts the page on disk. CheckWritable needs no samples, so it can
 * test the path before play begins.
 */
#include "app/BalanceReport.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/SvgPlot.h"
#include "engine/runtime/World.h"
#include "game/GameSummary.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/core/PlayStats.h"
#include "game/core/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerStack.h"
#include "game/zombies/ZombieContorller.h"

namespace app {

namespace {

/// Fine enough to see every bite and every sale in a level of minutes, coarse enough that
/// five levels stay a page of a few hundred kilobytes.
constexpr double kSampleSeconds = 0.25;

// The money colour also draws the upgrades plot, and the full-health grey also marks the number of
// stack slots.
const char* kMoneyColour = "#c8930a";
const char* kKillColour = "#b03a2e";
const char* kHealthColour = "#2e8b57";
const char* kFullColour = "#7f8c8d";
const char* kStackColour = "#2c6fbb";
const char* kWonColour = "#2e8b57";
const char* kLostColour = "#b03a2e";

// Text for the bars of the level plot, rounded to one decimal: 83.46 becomes "83.5 s".
std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f s", s);
    return buf;
}

}  // namespace

// These are the ids Html gives its plots, in the same order, so a plot added or renamed there must
// be changed here too. The list is static, so the returned reference stays valid.
const std::vector<std::string>& BalanceReport::SeriesNames() {
    static const std::vector<std::string> names{"money", "killsPerMinute", "health", "stackFill", "upgrades", "levelTimes"};
    return names;
}

// Tests the path by opening it for appending. If no file is there yet, an empty one is created and
// stays until Write replaces it.
bool BalanceReport::CheckWritable(const std::string& path, std::string& error) {
    // Appending nothing leaves an existing report as it is until the new one replaces it.
    std::ofstream out(path, std::ios::app);
    if (!out) {
        error = path + ": the report cannot be written (" + std::generic_category().message(errno) + ")";
        return false;
    }
    return true;
}

// Kills are worked out from the zombie list, not counted as events: with 30 zombies at the start
// and 22 still listed, 8 were killed. With no controller the counts stay as they were.
void BalanceReport::TrackKills() {
    LevelReferences* level = LevelReferences::TryInstance();
    ZombieContorller* controller = level ? level->ZombieContorller() : nullptr;
    if (!controller) return;
    // Each opening of a level, a restart included, builds a new zombie list.
    if (controller->GetInstanceID() != _controllerId) {
        // The old level's kills move into the session total before the count restarts. After 12
        // kills in one level and 5 in the next, Read gives 17.
        _killsBefore += _killsHere;
        _killsHere = 0;
        _controllerId = controller->GetInstanceID();
    }
    // A dying zombie leaves the list at once, so whoever is missing from it was killed.
    _killsHere = std::max(0, controller->StartCount() - static_cast<int>(controller->Zombies().size()));
}

// Notices upgrades by comparing the PlayStats counters with what the previous call saw, so a
// purchase is dated by the call that first finds it.
void BalanceReport::TrackPurchases(double now) {
    const PlayStats& stats = PlayStats::Current();
    const size_t bought = stats.UpgradesBought.size();
    if (bought < _upgradesSeen) _upgradesSeen = 0;  // the counters were reset
    if (bought > _upgradesSeen) {
        // The price is the rise in total spending since the last call: from 150 to 230 gives 80.
        // When several upgrades appear in one call their shares cannot be told apart, so each is
        // stored with price 0, which the page shows as "?".
        const int spent = stats.TotalSpent - _spentSeen;
        for (size_t i = _upgradesSeen; i < bought; ++i)
            _purchases.push_back({now, stats.UpgradesBought[i], bought - _upgradesSeen == 1 ? spent : 0});
        _nextSampleAt = now;  // the money plot shows the drop where it happened
    }
    // Both marks move on every call, even without a purchase, so money spent on something else
    // earlier is not added to the next upgrade's price.
    _upgradesSeen = bought;
    _spentSeen = stats.TotalSpent;
}

// The level state holds its value over many calls. The running flag makes each start and each
// finish count once.
void BalanceReport::TrackLevel(double now) {
    const LevelState state = LevelManager::CurrentLevelState;
    if (state == LevelState::LevelStarted && !_levelRunning) {
        _levelRunning = true;
        _levelStartedAt = now;
    } else if (state == LevelState::LevelFinished && _levelRunning) {
        _levelRunning = false;
        const SaveManager* save = SaveManager::TryInstance();
        // Each level owns the purchases from the previous level's end up to its own, the end index
        // excluded. If the last level ended at 3 and there are now 5, this one takes indices 3 and
        // 4, including anything bought between the two levels.
        const size_t firstPurchase = _levels.empty() ? 0 : _levels.back().endPurchase;
        _levels.push_back({save ? save->SaveState.LevelCounter : 0, LevelResultName(), _levelStartedAt, now, _killsHere,
                           save ? save->SaveState.MoneyAmount : 0, firstPurchase, _purchases.size()});
        // Forces a point in this same call, so the plots have a value at the moment the level
        // ended.
        _nextSampleAt = now;
    } else if (state == LevelState::LevelOpened) {
        // A level that is reopened before it finishes leaves no entry in the list.
        _levelRunning = false;
    }
}

// Takes a snapshot without changing the record. Where the save, the player or a component is
// missing, the fields keep the values a new Point starts with.
BalanceReport::Point BalanceReport::Read(double now) const {
    Point p;
    p.seconds = now;
    p.kills = _killsBefore + _killsHere;
    if (const SaveManager* save = SaveManager::TryInstance()) p.money = save->SaveState.MoneyAmount;
    LevelReferences* level = LevelReferences::TryInstance();
    if (Player* player = level ? level->Player() : nullptr) {
        if (const PlayerHealth* health = player->PlayerHealth()) {
            p.health = health->Health();
            p.fullHealth = health->FullHealth();
        }
        if (const PlayerStack* stack = player->GetComponent<PlayerStack>()) {
            p.carried = stack->BrainCount();
            p.slots = static_cast<int>(stack->PlayerStackSlots().size());
        }
    }
    return p;
}

// The trackers run on every call, even when no point is due, so that short-lived changes are not
// missed. TrackLevel comes last because it stores the kill count and the number of purchases the
// other two have just updated. Both TrackPurchases and TrackLevel can pull the next sample time
// forward to now, so they must run before the time check.
void BalanceReport::Sample(engine::World& world) {
    const double now = world.secondsSimulated();
    TrackKills();
    TrackPurchases(now);
    TrackLevel(now);
    // The tiny tolerance keeps a rounding error in the summed time from delaying a due point by a
    // whole frame.
    if (now + 1e-9 < _nextSampleAt) return;
    // Between the start scene and the first level there is no character to read.
    LevelReferences* level = LevelReferences::TryInstance();
    // The next sample time is left alone here, so the first call that finds a player takes a point
    // at once.
    if (!level || !level->Player()) return;
    _points.push_back(Read(now));
    _nextSampleAt = now + kSampleSeconds;
}

// Times are rounded to hundredths of a second: 83.4567 becomes 83.46.
nlohmann::json BalanceReport::LevelsJson() const {
    nlohmann::json levels = nlohmann::json::array();
    for (const LevelPlay& l : _levels)
        levels.push_back({{"index", l.index}, {"result", l.result}, {"seconds", std::round((l.endedAt - l.startedAt) * 100.0) / 100.0}});
    return levels;
}

// Builds the whole page in memory. It also works with nothing recorded: each plot's range has a
// minimum size, and the tables then hold only their headings.
std::string BalanceReport::Html() const {
    using Series = std::vector<std::pair<double, double>>;
    // The time axis ends at the last point but is at least one second long, so its range is never
    // empty.
    const double end = _points.empty() ? 1.0 : std::max(_points.back().seconds, 1.0);
    // Marks each level's end on the plots whose x axis is game time. The two bar plots skip it,
    // since their x axis counts bars, not seconds.
    auto guides = [&](SvgPlot& plot) {
        for (const LevelPlay& l : _levels) {
            // Named first: GCC 12 at -O2 takes "L" + a temporary string for an overlapping copy.
            const std::string index = std::to_string(l.index);
            plot.Guide(l.endedAt, "L" + index + " " + l.result);
        }
    };
    auto series = [&](auto value) {
        Series s;
        s.reserve(_points.size());
        for (const Point& p : _points) s.emplace_back(p.seconds, value(p));
        return s;
    };
    // Gives 0 when there are no points, which is why the callers set a minimum for the axis.
    auto maxOf = [&](auto value) {
        double m = 0;
        for (const Point& p : _points) m = std::max(m, static_cast<double>(value(p)));
        return m;
    };
    std::vector<std::string> svgs;

    {
        SvgPlot plot("money", "Money over time", "game time (s)", "money");
        // A tenth of headroom above the highest value: a peak of 200 gives an axis up to 220,
        // while a peak of 5 still gets 10.
        plot.SetRanges(0, end, 0, std::max(10.0, maxOf([](const Point& p) { return p.money; }) * 1.1));
        guides(plot);
        plot.Steps(series([](const Point& p) { return p.money; }), kMoneyColour);
        plot.Legend("money", kMoneyColour);
        svgs.push_back(plot.Svg());
    }
    {
        // Kills in each whole minute of game time, from the session's running count.
        const size_t minutes = static_cast<size_t>(std::ceil(end / 60.0));
        std::vector<int> perMinute(std::max<size_t>(minutes, 1), 0);
        int last = 0;
        for (const Point& p : _points) {
            // The last point can fall exactly on the closing minute. With an end at 120 s there
            // are two bars, and 120 / 60 gives index 2, which is held to 1.
            const size_t m = std::min(static_cast<size_t>(p.seconds / 60.0), perMinute.size() - 1);
            // The running count is turned into the gain since the previous point, and that gain
            // goes to the minute of the later point.
            perMinute[m] += p.kills - last;
            last = p.kills;
        }
        SvgPlot plot("killsPerMinute", "Kills per minute", "minute of game time", "kills");
        std::vector<std::string> names;
        for (size_t m = 0; m < perMinute.size(); ++m) names.push_back(std::to_string(m + 1));
        plot.SetCategories(names);
        const int most = *std::max_element(perMinute.begin(), perMinute.end());
        plot.SetRanges(0, static_cast<double>(perMinute.size()), 0, std::max(5.0, most * 1.15));
        for (size_t m = 0; m < perMinute.size(); ++m) plot.Bar(m, perMinute[m], kKillColour, std::to_string(perMinute[m]));
        svgs.push_back(plot.Svg());
    }
    {
        SvgPlot plot("health", "Health over time", "game time (s)", "health");
        plot.SetRanges(0, end, 0, std::max(10.0, maxOf([](const Point& p) { return p.fullHealth; }) * 1.1));
        guides(plot);
        plot.Line(series([](const Point& p) { return p.fullHealth; }), kFullColour, true);
        plot.Line(series([](const Point& p) { return p.health; }), kHealthColour);
        plot.Legend("health", kHealthColour);
        plot.Legend("full health", kFullColour);
        svgs.push_back(plot.Svg());
    }
    {
        SvgPlot plot("stackFill", "Stack fill", "game time (s)", "brains");
        plot.SetRanges(0, end, 0, std::max(5.0, maxOf([](const Point& p) { return p.slots; }) * 1.1));
        guides(plot);
        plot.Line(series([](const Point& p) { return p.slots; }), kFullColour, true);
        plot.Line(series([](const Point& p) { return p.carried; }), kStackColour);
        plot.Legend("carried", kStackColour);
        plot.Legend("slots", kFullColour);
        svgs.push_back(plot.Svg());
    }
    {
        SvgPlot plot("upgrades", "Upgrades bought", "game time (s)", "upgrades so far");
        plot.SetRanges(0, end, 0, std::max<double>(5.0, static_cast<double>(_purchases.size()) * 1.25 + 1.0));
        guides(plot);
        // The curve starts at zero and is carried on to the end of the axis, so it spans the full
        // width even without purchases. Purchase i lifts it to i + 1, the height at which its
        // marker is set.
        Series count{{0.0, 0.0}};
        for (size_t i = 0; i < _purchases.size(); ++i) count.emplace_back(_purchases[i].seconds, static_cast<double>(i + 1));
        count.emplace_back(end, static_cast<double>(_purchases.size()));
        plot.Steps(count, kMoneyColour);
        for (size_t i = 0; i < _purchases.size(); ++i)
            plot.Marker(_purchases[i].seconds, static_cast<double>(i + 1), kMoneyColour, _purchases[i].name);
        svgs.push_back(plot.Svg());
    }
    {
        SvgPlot plot("levelTimes", "Time to finish each level", "level played", "seconds");
        std::vector<std::string> names;
        double longest = 0;
        for (const LevelPlay& l : _levels) {
            const std::string index = std::to_string(l.index);
            names.push_back("L" + index);
            longest = std::max(longest, l.endedAt - l.startedAt);
        }
        // A placeholder name keeps the category list, and with it the x range, from being empty.
        // No bar is drawn for it.
        if (names.empty()) names.push_back("none finished");
        plot.SetCategories(names);
        plot.SetRanges(0, static_cast<double>(names.size()), 0, std::max(10.0, longest * 1.15));
        for (size_t i = 0; i < _levels.size(); ++i) {
            const LevelPlay& l = _levels[i];
            plot.Bar(i, l.endedAt - l.startedAt, l.result == "won" ? kWonColour : kLostColour, Seconds(l.endedAt - l.startedAt));
        }
        plot.Legend("won", kWonColour);
        plot.Legend("lost", kLostColour);
        svgs.push_back(plot.Svg());
    }

    // These totals are read when the page is built, not taken from the recorded purchases.
    const PlayStats& stats = PlayStats::Current();
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Horde Haul balancing report</title>\n"
        "<style>\n"
        "body{font-family:sans-serif;margin:24px;color:#222;background:#fafafa}\n"
        "svg.plot{display:block;margin:12px 0 24px;background:#fff;border:1px solid #ddd}\n"
        "svg text{font-size:11px;fill:#333}\nsvg text.title{font-size:14px;font-weight:bold}\n"
        "svg text.label{font-size:12px}\nsvg text.note{font-size:10px;fill:#555}\n"
        "svg line.axis{stroke:#333;stroke-width:1}\nsvg line.grid{stroke:#e4e4e4;stroke-width:1}\n"
        "svg line.guide{stroke:#999;stroke-width:1;stroke-dasharray:3 3}\n"
        "table{border-collapse:collapse;margin:8px 0 24px}td,th{border:1px solid #ccc;padding:3px 10px;text-align:right}\n"
        "th{background:#eee}td.name{text-align:left}\n"
        "</style>\n</head>\n<body>\n<h1>Horde Haul balancing report</h1>\n";
    // Shared by the summary and the table rows. snprintf cuts anything past 255 characters, so a
    // longer format needs a larger buffer.
    char line[256];
    std::snprintf(line, sizeof line,
                  "<p>%zu level%s played over %.1f s of game time. Money earned %d, spent %d; %zu upgrade%s bought, %d "
                  "merge%s, %d weapon%s sold, %d brain%s sold.</p>\n",
                  _levels.size(), _levels.size() == 1 ? "" : "s", end, stats.TotalEarned, stats.TotalSpent,
                  stats.UpgradesBought.size(), stats.UpgradesBought.size() == 1 ? "" : "s", stats.Merges,
                  stats.Merges == 1 ? "" : "s", stats.WeaponsSold, stats.WeaponsSold == 1 ? "" : "s", stats.BrainsSold,
                  stats.BrainsSold == 1 ? "" : "s");
    html += line;
    for (const std::string& svg : svgs) html += svg;

    html += "<h2>Levels</h2>\n<table>\n<tr><th>play</th><th>level</th><th>result</th><th>started at (s)</th><th>took (s)</th>"
            "<th>kills</th><th>money at the end</th><th>upgrades bought</th></tr>\n";
    for (size_t i = 0; i < _levels.size(); ++i) {
        const LevelPlay& l = _levels[i];
        std::string bought;
        // Purchases made after the last finished level belong to no row here. They appear only in
        // the upgrades table below and on the upgrades plot.
        for (size_t p = l.firstPurchase; p < l.endPurchase && p < _purchases.size(); ++p)
        {
            if (!bought.empty()) bought += ", ";
            bought += _purchases[p].name;
        }
        std::snprintf(line, sizeof line,
                      "<tr><td>%zu</td><td>%d</td><td class=\"name\">%s</td><td>%.1f</td><td>%.1f</td><td>%d</td><td>%d</td><td class=\"name\">",
                      i + 1, l.index, EscapeXml(l.result).c_str(), l.startedAt, l.endedAt - l.startedAt, l.kills, l.moneyAtEnd);
        html += line;
        // The list of names can grow to any length, so it is appended directly instead of passing
        // through the fixed buffer.
        html += EscapeXml(bought) + "</td></tr>\n";
    }
    html += "</table>\n<h2>Upgrades bought</h2>\n<table>\n<tr><th>at (s)</th><th>upgrade</th><th>price</th></tr>\n";
    for (const Purchase& p : _purchases) {
        std::snprintf(line, sizeof line, "<tr><td>%.1f</td><td class=\"name\">%s</td><td>%s</td></tr>\n", p.seconds,
                      EscapeXml(p.name).c_str(), p.price > 0 ? std::to_string(p.price).c_str() : "?");
        html += line;
    }
    html += "</table>\n</body>\n</html>\n";
    return html;
}

// Writes to a neighbouring ".part" file first and moves it over the target only when complete, so
// a failed write leaves an earlier report as it was.
bool BalanceReport::Write(const std::string& path, std::string& error) const {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = path + ": the report cannot be written (" + std::generic_category().message(errno) + ")";
            return false;
        }
        out << Html();
        // A full disk shows only when the stream's buffer is flushed.
        out.close();
        // Stream errors stay set, so this one test covers the writing as well as the closing.
        if (out.fail()) {
            std::error_code ignored;
            // The result of the clean-up is dropped on purpose: the caller needs to hear about the
            // failed write.
            std::filesystem::remove(temporary, ignored);
            error = path + ": the report cannot be written (the disk may be full)";
            return false;
        }
    }
    std::error_code ec;
    // The temporary file lies in the same directory as the target, so the move replaces an
    // existing report without copying data. Passing an error code makes a failure come back as a
    // value instead of an exception.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        error = path + ": the report cannot be written (" + ec.message() + ")";
        return false;
    }
    return true;
}

}  // namespace app
