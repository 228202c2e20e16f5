/*
 * Keeps one set of counters per process, created on the first call of Current; Reset assigns a
 * default object, so the totals and the upgrade list clear together.
 */
#include "game/core/PlayStats.h"

PlayStats& PlayStats::Current() {
    static PlayStats stats;
    return stats;
}

void PlayStats::MoneyEarned(int amount) { TotalEarned += amount; }

void PlayStats::MoneySpent(int amount, const std::string& upgradeName) {
    TotalSpent += amount;
    UpgradesBought.push_back(upgradeName);
}

void PlayStats::BrainSold() { ++BrainsSold; }
void PlayStats::WeaponSold() { ++WeaponsSold; }
void PlayStats::Merged() { ++Merges; }

void PlayStats::Reset() { *this = PlayStats{}; }
