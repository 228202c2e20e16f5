#pragma once
#include <vector>

// One level of each player upgrade: the designer's number, the value in force at that
// level and the price of reaching it. Readers pick entries by position.
struct MaxHealthLevel { int Level = 0; int MaxHealth = 0; int Price = 0; };
struct MaxInventoryCapacityLevel { int Level = 0; int MaxInventoryCapacity = 0; int Price = 0; };
struct MaxSpeedLevel { int Level = 0; float MaxSpeed = 0.0f; int Price = 0; };
struct MaxRadiusLevel { int Level = 0; float MaxRadius = 0.0f; int Price = 0; };
struct MaxStackCapacityLevel { int Level = 0; int StackCapacity = 0; int Price = 0; };
struct MaxProfitLevel { int Level = 0; int MaxProfit = 0; int Price = 0; };
struct MaxWeaponDamageLevel { int Level = 0; int MaxDamage = 0; int Price = 0; };
struct MaxWeaponSpeedLevel { int Level = 0; float MaxSpeed = 0.0f; int Price = 0; };

/// The player's upgrade tables and current positions. The designer's asset is the
/// initial record's own (shared, not copied), so a purchase changes what every reader sees.
class PlayerUpgradeSettings {
public:
    std::vector<MaxHealthLevel> MaxHealth;
    std::vector<MaxInventoryCapacityLevel> MaxInventoryCapacity;
    std::vector<MaxSpeedLevel> MaxSpeed;
    std::vector<MaxRadiusLevel> MaxRadius;
    std::vector<MaxStackCapacityLevel> MaxStackCapacities;
    std::vector<MaxProfitLevel> MaxProfit;
    std::vector<MaxWeaponDamageLevel> MaxWeaponDamage;
    std::vector<MaxWeaponSpeedLevel> MaxWeaponSpeed;

    int CurrentMaxHealthLevel = 0;
    int CurrentMaxInventoryLevel = 0;
    int CurrentMaxSpeedLevel = 0;
    int CurrentMaxRadiusLevel = 0;
    int CurrentMaxStackCapacity = 0;
    int CurrentMaxProfitLevel = 0;
    int CurrentMaxWeaponDamageLevel = 0;
    int CurrentMaxWeaponSpeedLevel = 0;
};
