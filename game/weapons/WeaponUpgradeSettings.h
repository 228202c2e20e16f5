#pragma once
#include <string>
#include <vector>

#include "game/weapons/Weapon.h"

struct AttackSpeedLevels {
    int Level = 0;
    float AttackSpeed = 1.0f;  // animation speed multiplier of the attack
    int Price = 0;
};

struct AttackDamageLevels {
    int Level = 0;
    int AttackDamage = 0;  // health one hit removes
    int Price = 0;
};

/// The upgrade track of one weapon; the two current levels are positions in the lists.
struct WeaponUpgradeTrack {
    std::vector<AttackSpeedLevels> AttackSpeedLevelsList;
    std::vector<AttackDamageLevels> AttackDamageLevelsList;
    int CurrentAttackSpeedLevel = 0;
    int CurrentAttackDamageLevel = 0;
    std::string AnimSpeedMultiplierParam;

    bool CanBuyAttackSpeed() const { return CurrentAttackSpeedLevel < static_cast<int>(AttackSpeedLevelsList.size()) - 1; }
    bool CanBuyAttackDamage() const { return CurrentAttackDamageLevel < static_cast<int>(AttackDamageLevelsList.size()) - 1; }
    int NextAttackSpeedPrice() const { return AttackSpeedLevelsList.at(CurrentAttackSpeedLevel + 1).Price; }
    int NextAttackDamagePrice() const { return AttackDamageLevelsList.at(CurrentAttackDamageLevel + 1).Price; }
    int CurrentAttackDamage() const { return AttackDamageLevelsList.at(CurrentAttackDamageLevel).AttackDamage; }
    float CurrentAttackSpeed() const { return AttackSpeedLevelsList.at(CurrentAttackSpeedLevel).AttackSpeed; }
};

struct WeaponSoloUpgradeData : WeaponUpgradeTrack {
    ::WeaponSolo WeaponSolo;
};

struct WeaponCraftUpgradeData : WeaponUpgradeTrack {
    ::WeaponCraft weaponCraft;
};

/// Per-weapon attack speed and damage tracks. The live instance is the saved record's.
class WeaponUpgradeSettings {
public:
    std::vector<::WeaponSoloUpgradeData> WeaponSoloUpgradeData;
    std::vector<::WeaponCraftUpgradeData> WeaponCraftUpgradeDatas;

    /// First track of that type, or null.
    ::WeaponSoloUpgradeData* FindSolo(WeaponType type);
    ::WeaponCraftUpgradeData* FindCraft(WeaponCraftType type);
    /// The track of any weapon record, by its kind and type.
    WeaponUpgradeTrack* FindTrack(const Weapon& weapon);
};
