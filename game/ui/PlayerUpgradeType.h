#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/data/EnumNames.h"

/// What one player-upgrade row buys. `Capacity` is the carried brain stack, not the
/// inventory. The values are written in layouts and must not change.
enum class PlayerUpgradeType : int32_t {
    Health = 0,
    Capacity = 1,
    Speed = 2,
    Radius = 3,
    Profit = 4,
    WeaponDamage = 5,
    WeaponSpeed = 6,
};

template <>
struct engine::EnumNames<PlayerUpgradeType> {
    static constexpr std::array names{"Health", "Capacity", "Speed", "Radius", "Profit", "WeaponDamage", "WeaponSpeed"};
};

/// The type's name as the money counters list purchases ("Health", "WeaponDamage").
inline std::string PlayerUpgradeTypeName(PlayerUpgradeType type) {
    const auto& names = engine::EnumNames<PlayerUpgradeType>::names;
    const auto at = static_cast<size_t>(type);
    return at < names.size() ? names[at] : "PlayerUpgrade" + std::to_string(static_cast<int>(type));
}
