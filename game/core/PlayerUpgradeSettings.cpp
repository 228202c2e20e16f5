#include "game/core/PlayerUpgradeSettings.h"

#include <nlohmann/json.hpp>

#include "engine/data/Schema.h"

using namespace engine;

namespace {

/// Every level record reads the same three fields; only the value's name differs.
template <class Level, class Value>
void DescribeLevel(SchemaBuilder<Level> schema, const char* valueName, Value Level::*value) {
    schema.Field("Level", &Level::Level).Field(valueName, value).Field("Price", &Level::Price).Check(
        [](const Level& l, LoadContext& ctx, const std::string& p) {
            // Levels are shown to the player and prices taken from the money: neither runs below 0.
            if (l.Level < 0) ctx.Error(p + "/Level", "must not be negative");
            if (l.Price < 0) ctx.Error(p + "/Price", "must not be negative");
        });
}

/// A level list read as usual, then every level past the first must name its price: one
/// left out would read as 0 and sell that level for nothing. The first is owned from the
/// start and never charged.
template <class Owner, class Level>
auto PricedLevels(std::vector<Level> Owner::*list) {
    return [list](Owner& owner, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        if (!FieldIO<std::vector<Level>>::Read(j, owner.*list, ctx, p)) return false;
        bool ok = true;
        for (size_t i = 1; i < j.size(); ++i)
            if (j[i].is_object() && !j[i].contains("Price"))
                ok = ctx.Error(p + "/" + std::to_string(i) + "/Price", "missing: every level after the first needs its price");
        return ok;
    };
}

}  // namespace

void MaxHealthLevel::Describe(SchemaBuilder<MaxHealthLevel> s) { DescribeLevel(s, "MaxHealth", &MaxHealthLevel::MaxHealth); }
void MaxInventoryCapacityLevel::Describe(SchemaBuilder<MaxInventoryCapacityLevel> s) {
    DescribeLevel(s, "MaxInventoryCapacity", &MaxInventoryCapacityLevel::MaxInventoryCapacity);
}
void MaxSpeedLevel::Describe(SchemaBuilder<MaxSpeedLevel> s) { DescribeLevel(s, "MaxSpeed", &MaxSpeedLevel::MaxSpeed); }
void MaxRadiusLevel::Describe(SchemaBuilder<MaxRadiusLevel> s) { DescribeLevel(s, "MaxRadius", &MaxRadiusLevel::MaxRadius); }
void MaxStackCapacityLevel::Describe(SchemaBuilder<MaxStackCapacityLevel> s) {
    DescribeLevel(s, "StackCapacity", &MaxStackCapacityLevel::StackCapacity);
}
void MaxProfitLevel::Describe(SchemaBuilder<MaxProfitLevel> s) { DescribeLevel(s, "MaxProfit", &MaxProfitLevel::MaxProfit); }
void MaxWeaponDamageLevel::Describe(SchemaBuilder<MaxWeaponDamageLevel> s) { DescribeLevel(s, "MaxDamage", &MaxWeaponDamageLevel::MaxDamage); }
void MaxWeaponSpeedLevel::Describe(SchemaBuilder<MaxWeaponSpeedLevel> s) { DescribeLevel(s, "MaxSpeed", &MaxWeaponSpeedLevel::MaxSpeed); }

void PlayerUpgradeSettings::Describe(SchemaBuilder<PlayerUpgradeSettings> schema) {
    using P = PlayerUpgradeSettings;
    schema.Custom("MaxHealth", PricedLevels(&P::MaxHealth))
        .Custom("MaxInventoryCapacity", PricedLevels(&P::MaxInventoryCapacity))
        .Custom("MaxSpeed", PricedLevels(&P::MaxSpeed))
        .Custom("MaxRadius", PricedLevels(&P::MaxRadius))
        .Custom("MaxStackCapacities", PricedLevels(&P::MaxStackCapacities))
        .Custom("MaxProfit", PricedLevels(&P::MaxProfit))
        .Custom("MaxWeaponDamage", PricedLevels(&P::MaxWeaponDamage))
        .Custom("MaxWeaponSpeed", PricedLevels(&P::MaxWeaponSpeed))
        .Field("CurrentMaxHealthLevel", &P::CurrentMaxHealthLevel)
        .Field("CurrentMaxInventoryLevel", &P::CurrentMaxInventoryLevel)
        .Field("CurrentMaxSpeedLevel", &P::CurrentMaxSpeedLevel)
        .Field("CurrentMaxRadiusLevel", &P::CurrentMaxRadiusLevel)
        .Field("CurrentMaxStackCapacity", &P::CurrentMaxStackCapacity)
        .Field("CurrentMaxProfitLevel", &P::CurrentMaxProfitLevel)
        .Field("CurrentMaxWeaponDamageLevel", &P::CurrentMaxWeaponDamageLevel)
        .Field("CurrentMaxWeaponSpeedLevel", &P::CurrentMaxWeaponSpeedLevel)
        .Check([](const P& s, LoadContext& ctx, const std::string& p) {
            auto need = [&](size_t size, const char* list) {
                if (size == 0) ctx.Error(p + "/" + list, "needs at least one level");
            };
            need(s.MaxHealth.size(), "MaxHealth");
            need(s.MaxInventoryCapacity.size(), "MaxInventoryCapacity");
            need(s.MaxSpeed.size(), "MaxSpeed");
            need(s.MaxRadius.size(), "MaxRadius");
            need(s.MaxStackCapacities.size(), "MaxStackCapacities");
            need(s.MaxProfit.size(), "MaxProfit");
            need(s.MaxWeaponDamage.size(), "MaxWeaponDamage");
            need(s.MaxWeaponSpeed.size(), "MaxWeaponSpeed");
            // The initial record carries these positions and a saved record with one outside
            // its list is refused when read back: progress would restart on every run.
            auto inList = [&](int current, size_t size, const char* field) {
                if (size > 0 && (current < 0 || current >= static_cast<int>(size)))
                    ctx.Error(p + "/" + field, "must be a position in its level list (0 to " + std::to_string(size - 1) + ")");
            };
            inList(s.CurrentMaxHealthLevel, s.MaxHealth.size(), "CurrentMaxHealthLevel");
            inList(s.CurrentMaxInventoryLevel, s.MaxInventoryCapacity.size(), "CurrentMaxInventoryLevel");
            inList(s.CurrentMaxSpeedLevel, s.MaxSpeed.size(), "CurrentMaxSpeedLevel");
            inList(s.CurrentMaxRadiusLevel, s.MaxRadius.size(), "CurrentMaxRadiusLevel");
            inList(s.CurrentMaxStackCapacity, s.MaxStackCapacities.size(), "CurrentMaxStackCapacity");
            inList(s.CurrentMaxProfitLevel, s.MaxProfit.size(), "CurrentMaxProfitLevel");
            inList(s.CurrentMaxWeaponDamageLevel, s.MaxWeaponDamage.size(), "CurrentMaxWeaponDamageLevel");
            inList(s.CurrentMaxWeaponSpeedLevel, s.MaxWeaponSpeed.size(), "CurrentMaxWeaponSpeedLevel");
            // Full health of 0 loses the level as it opens.
            for (size_t i = 0; i < s.MaxHealth.size(); ++i)
                if (s.MaxHealth[i].MaxHealth <= 0)
                    ctx.Error(p + "/MaxHealth/" + std::to_string(i) + "/MaxHealth", "must be positive");
            // A fresh record puts the starting shovel into slot 0.
            if (!s.MaxInventoryCapacity.empty() && s.MaxInventoryCapacity.front().MaxInventoryCapacity < 1)
                ctx.Error(p + "/MaxInventoryCapacity/0/MaxInventoryCapacity", "needs at least one slot, for the starting shovel");
            // The range picks its entry by Level number, so the numbers must be the positions.
            for (size_t i = 0; i < s.MaxRadius.size(); ++i)
                if (s.MaxRadius[i].Level != static_cast<int>(i))
                    ctx.Error(p + "/MaxRadius/" + std::to_string(i) + "/Level", "must equal its position in the list");
        });
}
