#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class World;
}

namespace app {

/// The designer's balancing page: samples the game as it plays (money, kills, health, the
/// stack, purchases, how each level ended) and writes one self-contained HTML file of inline
/// SVG plots. It only reads the game, so any session can be reported, a bot's or a replay's;
/// it is cheap enough to follow every session for the summary's list of levels.
class BalanceReport {
public:
    /// One plot per series, in the page's order; each SVG carries its name as data-series.
    static const std::vector<std::string>& SeriesNames();

    /// Found out before the session, not after a whole session whose report would be lost.
    static bool CheckWritable(const std::string& path, std::string& error);

    /// After each frame. Cheap: a handful of reads; a sample is kept every quarter second of
    /// game time and at every purchase and level end.
    void Sample(engine::World& world);

    std::string Html() const;
    /// Writes the page beside the path first and moves it over, so a failed write never
    /// leaves half a page in the place of the last good one.
    bool Write(const std::string& path, std::string& error) const;

    struct Point {
        double seconds = 0.0;
        int money = 0;
        int kills = 0;  // over the whole session
        int health = 0;
        int fullHealth = 0;
        int carried = 0;
        int slots = 0;
    };
    struct Purchase {
        double seconds = 0.0;
        std::string name;
        int price = 0;  // 0 when several purchases landed in one frame and the split is unknown
    };
    struct LevelPlay {
        int index = 0;  // the level counter the player saw
        std::string result;
        double startedAt = 0.0;
        double endedAt = 0.0;
        int kills = 0;  // in this play of the level
        int moneyAtEnd = 0;
        // The purchases made since the play before ended: [firstPurchase, endPurchase).
        size_t firstPurchase = 0;
        size_t endPurchase = 0;
    };
    const std::vector<Point>& points() const { return _points; }
    const std::vector<Purchase>& purchases() const { return _purchases; }
    const std::vector<LevelPlay>& levels() const { return _levels; }
    /// The summary's "levels": one {"index", "result", "seconds"} per level that ended, where
    /// seconds run from the level's first touch to its end.
    nlohmann::json LevelsJson() const;

private:
    void TrackKills();
    void TrackPurchases(double now);
    void TrackLevel(double now);
    Point Read(double now) const;

    std::vector<Point> _points;
    std::vector<Purchase> _purchases;
    std::vector<LevelPlay> _levels;
    double _nextSampleAt = 0.0;
    // Kills of the levels played before this one, and this level's zombie list by its id.
    int _killsBefore = 0;
    int _killsHere = 0;
    int _controllerId = 0;
    size_t _upgradesSeen = 0;
    int _spentSeen = 0;
    bool _levelRunning = false;
    double _levelStartedAt = 0.0;
};

}  // namespace app
