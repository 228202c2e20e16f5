#pragma once
#include <string>
#include <vector>

#include "engine/data/Describe.h"
#include "game/weapons/Weapon.h"

struct AttackSpeedLevels {
    static void Describe(engine::SchemaBuilder<AttackSpeedLevels> schema);
    int Level = 0;
    float AttackSpeed = 1.0f;  // animation speed multiplier of the attack
    int Price = 0;
};

struct AttackDamageLevels {
    static void Describe(engine::SchemaBuilder<AttackDamageLevels> schema);
    int Level = 0;
    int AttackDamage = 0;  // health one hit removes
    int Price = 0;
};

/// The upgrade track of one weapon; the two current levels are positions in the lists.
struct WeaponUpgradeTrack {
    static void Describe(engine::SchemaBuilder<WeaponUpgradeTrack> schema);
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
    static void Describe(engine::SchemaBuilder<WeaponSoloUpgradeData> schema);
    ::WeaponSolo WeaponSolo;
};

struct WeaponCraftUpgradeData : WeaponUpgradeTrack {
    static void Describe(engine::SchemaBuilder<WeaponCraftUpgradeData> schema);
    ::WeaponCraft weaponCraft;
};

/// Per-weapon attack speed and damage tracks. The live instance is the saved record's.
class WeaponUpgradeSettings {
public:
    static void Describe(engine::SchemaBuilder<WeaponUpgradeSettings> schema);
    std::vector<::WeaponSoloUpgradeData> WeaponSoloUpgradeData;
    std::vector<::WeaponCraftUpgradeData> WeaponCraftUpgradeDatas;

    /// First track of that type, or null.
    ::WeaponSoloUpgradeData* FindSolo(WeaponType type);
    ::WeaponCraftUpgradeData* FindCraft(WeaponCraftType type);
    /// The track of any weapon record, by its kind and type.
    WeaponUpgradeTrack* FindTrack(const Weapon& weapon);
};
