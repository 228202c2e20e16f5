/*
 * Corrects a decoded record in place where a value has the right shape but does not fit the game:
 * a level outside the build, an empty player table, a health that is not positive, a current level
 * outside its list. Each change adds a line with the field's path, so an empty result means the
 * record was left as it was. Null settings are skipped.
 */
#include "game/core/SaveStateRepair.h"

#include <algorithm>

namespace {

/// Puts `index` inside a list of `size` entries (0 for an empty list).
void ClampIndex(int& index, size_t size, const std::string& where, std::vector<std::string>& repairs) {
    // With 5 entries the last index is 4, so 7 becomes 4 and -2 becomes 0. An empty list gives 0,
    // which points at no entry.
    const int last = std::max(0, static_cast<int>(size) - 1);
    const int fixed = std::clamp(index, 0, last);
    if (fixed == index) return;
    repairs.push_back(where + ": " + std::to_string(index) + " is outside its list of " + std::to_string(size) +
                      "; set to " + std::to_string(fixed));
    index = fixed;
}

template <class Level>
void RefillIfEmpty(std::vector<Level>& table, const std::vector<Level>* shipped, const std::string& where,
                   std::vector<std::string>& repairs) {
    // Without a shipped table, or with an empty one, the table stays empty and nothing is
    // reported.
    if (!table.empty() || !shipped || shipped->empty()) return;
    table = *shipped;
    repairs.push_back(where + ": empty; the shipped table is used");
}

void RepairTrack(WeaponUpgradeTrack& track, const std::string& where, std::vector<std::string>& repairs) {
    ClampIndex(track.CurrentAttackSpeedLevel, track.AttackSpeedLevelsList.size(), where + "/CurrentAttackSpeedLevel", repairs);
    ClampIndex(track.CurrentAttackDamageLevel, track.AttackDamageLevelsList.size(), where + "/CurrentAttackDamageLevel", repairs);
}

}  // namespace

std::vector<std::string> SaveStateRepair::Repair(SaveState& s, int sceneCount, const PlayerUpgradeSettings* shipped) {
    // `shipped` may be null; then no table is refilled and a bad health becomes 1.
    std::vector<std::string> repairs;
    // Index 0 is the start scene, which only reopens the recorded level: it is never one.
    if (sceneCount > 1 && (s.LastLevelIndex < 1 || s.LastLevelIndex >= sceneCount)) {
        repairs.push_back("/LastLevelIndex: " + std::to_string(s.LastLevelIndex) + " is not a level of the build (1 to " +
                          std::to_string(sceneCount - 1) + "); set to the first level");
        s.LastLevelIndex = 1;
    }
    if (PlayerUpgradeSettings* p = s.PlayerUpgradeSettings.get()) {
        const std::string pw = "/PlayerUpgradeSettings";
        RefillIfEmpty(p->MaxHealth, shipped ? &shipped->MaxHealth : nullptr, pw + "/MaxHealth", repairs);
        // A non-positive maximum would end every level at its first frame.
        for (size_t i = 0; i < p->MaxHealth.size(); ++i) {
            int& health = p->MaxHealth[i].MaxHealth;
            // Runs after the refill, so shipped entries are checked too. With stored values 100,
            // 0, -5 and shipped 100, 150, the second becomes 150 and the third, which has no
            // shipped counterpart, becomes 1.
            if (health > 0) continue;
            const int fixed = shipped && i < shipped->MaxHealth.size() && shipped->MaxHealth[i].MaxHealth > 0
                                  ? shipped->MaxHealth[i].MaxHealth
                                  : 1;
            repairs.push_back(pw + "/MaxHealth/" + std::to_string(i) + "/MaxHealth: " + std::to_string(health) +
                              " is not a health; set to " + std::to_string(fixed));
            health = fixed;
        }
// The refill must come before the clamp: level 3 of an empty table stays 3 if five shipped entries
// arrive first, but would drop to 0 the other way round.
#define REPAIR_TABLE(list, current)                                                                  \
    RefillIfEmpty(p->list, shipped ? &shipped->list : nullptr, pw + "/" #list, repairs);            \
    ClampIndex(p->current, p->list.size(), pw + "/" #current, repairs);
        // Health stays out of the macro because its values are corrected between the refill and
        // this clamp.
        ClampIndex(p->CurrentMaxHealthLevel, p->MaxHealth.size(), pw + "/CurrentMaxHealthLevel", repairs);
        REPAIR_TABLE(MaxInventoryCapacity, CurrentMaxInventoryLevel)
        REPAIR_TABLE(MaxSpeed, CurrentMaxSpeedLevel)
        REPAIR_TABLE(MaxRadius, CurrentMaxRadiusLevel)
        REPAIR_TABLE(MaxStackCapacities, CurrentMaxStackCapacity)
        REPAIR_TABLE(MaxProfit, CurrentMaxProfitLevel)
        REPAIR_TABLE(MaxWeaponDamage, CurrentMaxWeaponDamageLevel)
        REPAIR_TABLE(MaxWeaponSpeed, CurrentMaxWeaponSpeedLevel)
#undef REPAIR_TABLE
    }
    if (WeaponUpgradeSettings* w = s.WeaponUpgradeSettings.get()) {
        // Weapon tracks only get their levels clamped; Decode has already refused empty lists.
        for (size_t i = 0; i < w->WeaponSoloUpgradeData.size(); ++i)
            RepairTrack(w->WeaponSoloUpgradeData[i], "/WeaponUpgradeSettings/WeaponSoloUpgradeData/" + std::to_string(i), repairs);
        for (size_t i = 0; i < w->WeaponCraftUpgradeDatas.size(); ++i)
            RepairTrack(w->WeaponCraftUpgradeDatas[i], "/WeaponUpgradeSettings/WeaponCraftUpgradeDatas/" + std::to_string(i),
                        repairs);
    }
    return repairs;
}
