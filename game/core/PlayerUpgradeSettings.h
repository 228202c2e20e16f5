#pragma once
#include <vector>

#include "engine/data/Describe.h"

// One level of each player upgrade: the designer's number, the value in force at that
// level and the price of reaching it. Readers pick entries by position.
struct MaxHealthLevel { int Level = 0; int MaxHealth = 0; int Price = 0; static void Describe(engine::SchemaBuilder<MaxHealthLevel> schema); };
struct MaxInventoryCapacityLevel { int Level = 0; int MaxInventoryCapacity = 0; int Price = 0; static void Describe(engine::SchemaBuilder<MaxInventoryCapacityLevel> schema); };
struct MaxSpeedLevel { int Level = 0; float MaxSpeed = 0.0f; int Price = 0; static void Describe(engine::SchemaBuilder<MaxSpeedLevel> schema); };
struct MaxRadiusLevel { int Level = 0; float MaxRadius = 0.0f; int Price = 0; static void Describe(engine::SchemaBuilder<MaxRadiusLevel> schema); };
struct MaxStackCapacityLevel { int Level = 0; int StackCapacity = 0; int Price = 0; static void Describe(engine::SchemaBuilder<MaxStackCapacityLevel> schema); };
struct MaxProfitLevel { int Level = 0; int MaxProfit = 0; int Price = 0; static void Describe(engine::SchemaBuilder<MaxProfitLevel> schema); };
struct MaxWeaponDamageLevel { int Level = 0; int MaxDamage = 0; int Price = 0; static void Describe(engine::SchemaBuilder<MaxWeaponDamageLevel> schema); };
struct MaxWeaponSpeedLevel { int Level = 0; float MaxSpeed = 0.0f; int Price = 0; static void Describe(engine::SchemaBuilder<MaxWeaponSpeedLevel> schema); };

/// The player's upgrade tables and current positions. The designer's asset is the
/// initial record's own (shared, not copied), so a purchase changes what every reader sees.
class PlayerUpgradeSettings {
public:
    static void Describe(engine::SchemaBuilder<PlayerUpgradeSettings> schema);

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
