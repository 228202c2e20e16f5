#pragma once
#include <array>
#include <string>

#include "engine/data/EnumNames.h"

/// The seven base weapons; the values are stored in saves and must not change.
enum class WeaponType : int { Saw = 0, Bow = 1, Minigun = 2, Shovel = 3, WheelChair = 4, Oil = 5, Battery = 6 };

/// One crafted weapon for each unordered pair of base weapons. The names are stored and
/// shown as they stand, MingiunShovel included.
enum class WeaponCraftType : int {
    SawBow = 0,
    SawMinigun = 1,
    SawShovel = 2,
    SawWheelChair = 3,
    SawOil = 4,
    SawBattery = 5,
    BowMinigun = 6,
    BowShovel = 7,
    BowWheelChair = 8,
    BowOil = 9,
    BowBattery = 10,
    MingiunShovel = 11,
    MinigunWheelChair = 12,
    MinigunOil = 13,
    MinigunBattery = 14,
    ShovelWheelChair = 15,
    ShovelOil = 16,
    ShovelBattery = 17,
    WheelChairOil = 18,
    WheelChairBattery = 19,
    BatteryOil = 20,
};

/// How large the character's attack range is while a weapon is equipped.
enum class PlayerRadiusType : int { Normal = 0, Close = 1, None = 2 };

constexpr int kWeaponTypeCount = 7;
constexpr int kWeaponCraftTypeCount = 21;

template <>
struct engine::EnumNames<WeaponType> {
    static constexpr std::array names{"Saw", "Bow", "Minigun", "Shovel", "WheelChair", "Oil", "Battery"};
};

template <>
struct engine::EnumNames<WeaponCraftType> {
    static constexpr std::array names{"SawBow",           "SawMinigun",        "SawShovel",      "SawWheelChair",
                                      "SawOil",           "SawBattery",        "BowMinigun",     "BowShovel",
                                      "BowWheelChair",    "BowOil",            "BowBattery",     "MingiunShovel",
                                      "MinigunWheelChair", "MinigunOil",       "MinigunBattery", "ShovelWheelChair",
                                      "ShovelOil",        "ShovelBattery",     "WheelChairOil",  "WheelChairBattery",
                                      "BatteryOil"};
};

template <>
struct engine::EnumNames<PlayerRadiusType> {
    static constexpr std::array names{"Normal", "Close", "None"};
};

std::string WeaponTypeName(WeaponType type);
std::string WeaponCraftTypeName(WeaponCraftType type);
