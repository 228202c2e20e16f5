#pragma once
#include <string>
#include <vector>

/// What the player has done with money this run of the program: read by the summary, the
/// balancing report and the result panels; nothing in play reads it back. The economy
/// code reports each event at the moment it takes effect (a sale when its coin lands, a
/// purchase when the money is taken), so the counters always agree with the record.
class PlayStats {
public:
    static PlayStats& Current();

    /// Money credited: a brain's coin or a weapon sale's tenth coin has landed.
    void MoneyEarned(int amount);
    /// Money debited by a purchase; `upgradeName` names what was bought, as the summary lists
    /// it ("Health", "Capacity", ..., "Saw speed", "Saw damage").
    void MoneySpent(int amount, const std::string& upgradeName);
    void BrainSold();
    void WeaponSold();
    void Merged();
    /// Back to a fresh run; tests that play several sessions in one process call it.
    void Reset();

    int TotalEarned = 0;
    int TotalSpent = 0;
    std::vector<std::string> UpgradesBought;
    int Merges = 0;
    int WeaponsSold = 0;
    int BrainsSold = 0;
};
