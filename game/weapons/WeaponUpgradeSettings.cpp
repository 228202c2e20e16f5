/*
 * Reads and checks the upgrade tracks of the weapons and finds the track for a given weapon.
 * Loading goes from the settings asset down to its solo and craft records, which share the fields
 * of WeaponUpgradeTrack, and from there to the single levels. Each stage adds its own check and
 * reports errors under the path of the faulty value. The checks on lists and current levels matter
 * later, because the track's getters index the lists by those positions.
 */
#include "game/weapons/WeaponUpgradeSettings.h"

#include <nlohmann/json.hpp>

#include "engine/data/Schema.h"
#include "game/weapons/OnePerWeaponType.h"

::WeaponSoloUpgradeData* WeaponUpgradeSettings::FindSolo(WeaponType type) {
    // Inside the class this name means the member vector, which hides the record type of the same
    // name; hence the leading :: in the return type. The result points into the vector, so adding
    // or removing tracks can leave it dangling.
    for (auto& data : WeaponSoloUpgradeData)
        if (data.WeaponSolo.WeaponTypeF() == type) return &data;
    return nullptr;
}

::WeaponCraftUpgradeData* WeaponUpgradeSettings::FindCraft(WeaponCraftType type) {
    for (auto& data : WeaponCraftUpgradeDatas)
        if (data.weaponCraft.WeaponCraftTypeF() == type) return &data;
    return nullptr;
}

// The casts rely on IsSolo and IsCraft telling the record's real type. The result is null both for
// a weapon of neither kind and for one whose type has no track, so callers must test it.
WeaponUpgradeTrack* WeaponUpgradeSettings::FindTrack(const Weapon& weapon) {
    if (weapon.IsSolo()) return FindSolo(static_cast<const WeaponSolo&>(weapon).WeaponTypeF());
    if (weapon.IsCraft()) return FindCraft(static_cast<const WeaponCraft&>(weapon).WeaponCraftTypeF());
    return nullptr;
}

namespace {

/// Levels are shown to the player and prices taken from the money: neither runs below 0.
template <class L>
void CheckLevelAndPrice(const L& l, engine::LoadContext& ctx, const std::string& p) {
    if (l.Level < 0) ctx.Error(p + "/Level", "must not be negative");
    if (l.Price < 0) ctx.Error(p + "/Price", "must not be negative");
}

/// A level list read as usual, then every level past the first must name its price: one
/// left out would read as 0 and sell that level for nothing. The first is owned from the
/// start and never charged.
template <class Level>
auto PricedLevels(std::vector<Level> WeaponUpgradeTrack::*list) {
    // The member pointer picks which list to fill, so one template serves both the speed and the
    // damage levels.
    return [list](WeaponUpgradeTrack& track, const nlohmann::json& j, engine::LoadContext& ctx, const std::string& p) {
        if (!engine::FieldIO<std::vector<Level>>::Read(j, track.*list, ctx, p)) return false;
        bool ok = true;
        // Looks at the raw JSON, since a price left out and a price of 0 look the same once read.
        // With three levels, entries 1 and 2 are checked; if the last lacks its price, the error
        // path ends in "/2/Price".
        for (size_t i = 1; i < j.size(); ++i)
            if (j[i].is_object() && !j[i].contains("Price"))
                ok = ctx.Error(p + "/" + std::to_string(i) + "/Price", "missing: every level after the first needs its price");
        return ok;
    };
}

}  // namespace

void AttackSpeedLevels::Describe(engine::SchemaBuilder<AttackSpeedLevels> schema) {
    schema.Field("Level", &AttackSpeedLevels::Level).Field("AttackSpeed", &AttackSpeedLevels::AttackSpeed).Field("Price", &AttackSpeedLevels::Price);
    // Level is only checked for its sign, not against its place in the list; the current levels
    // are list positions, not Level values.
    schema.Check(CheckLevelAndPrice<AttackSpeedLevels>);
}

void AttackDamageLevels::Describe(engine::SchemaBuilder<AttackDamageLevels> schema) {
    schema.Field("Level", &AttackDamageLevels::Level).Field("AttackDamage", &AttackDamageLevels::AttackDamage).Field("Price", &AttackDamageLevels::Price);
    schema.Check(CheckLevelAndPrice<AttackDamageLevels>);
}

void WeaponUpgradeTrack::Describe(engine::SchemaBuilder<WeaponUpgradeTrack> schema) {
    using engine::LoadContext;
    schema.Custom("AttackSpeedLevelsList", PricedLevels(&WeaponUpgradeTrack::AttackSpeedLevelsList))
        .Custom("AttackDamageLevelsList", PricedLevels(&WeaponUpgradeTrack::AttackDamageLevelsList))
        .Field("CurrentAttackSpeedLevel", &WeaponUpgradeTrack::CurrentAttackSpeedLevel)
        .Field("CurrentAttackDamageLevel", &WeaponUpgradeTrack::CurrentAttackDamageLevel)
        .Field("AnimSpeedMultiplierParam", &WeaponUpgradeTrack::AnimSpeedMultiplierParam)
        .Check([](const WeaponUpgradeTrack& t, LoadContext& ctx, const std::string& p) {
            // An empty list has no current level to return: the getters use at(), which throws
            // when the index is out of range.
            if (t.AttackSpeedLevelsList.empty()) ctx.Error(p + "/AttackSpeedLevelsList", "needs at least one level");
            if (t.AttackDamageLevelsList.empty()) ctx.Error(p + "/AttackDamageLevelsList", "needs at least one level");
            // With three levels the valid positions are 0 to 2, so 3 is reported. The size is cast
            // to int to keep the comparison signed.
            if (t.CurrentAttackSpeedLevel < 0 || t.CurrentAttackSpeedLevel >= static_cast<int>(t.AttackSpeedLevelsList.size()))
                ctx.Error(p + "/CurrentAttackSpeedLevel", "outside its level list");
            if (t.CurrentAttackDamageLevel < 0 || t.CurrentAttackDamageLevel >= static_cast<int>(t.AttackDamageLevelsList.size()))
                ctx.Error(p + "/CurrentAttackDamageLevel", "outside its level list");
        });
}

void WeaponSoloUpgradeData::Describe(engine::SchemaBuilder<WeaponSoloUpgradeData> schema) {
    schema.Field("WeaponSolo", &WeaponSoloUpgradeData::WeaponSolo);
    // Adds the inherited track fields and their check to this record, beside its WeaponSolo.
    WeaponUpgradeTrack::Describe(schema.As<WeaponUpgradeTrack>());
}

void WeaponCraftUpgradeData::Describe(engine::SchemaBuilder<WeaponCraftUpgradeData> schema) {
    schema.Field("weaponCraft", &WeaponCraftUpgradeData::weaponCraft);
    WeaponUpgradeTrack::Describe(schema.As<WeaponUpgradeTrack>());
}

void WeaponUpgradeSettings::Describe(engine::SchemaBuilder<WeaponUpgradeSettings> schema) {
    using engine::LoadContext;
    schema.Field("WeaponSoloUpgradeData", &WeaponUpgradeSettings::WeaponSoloUpgradeData)
        .Field("WeaponCraftUpgradeDatas", &WeaponUpgradeSettings::WeaponCraftUpgradeDatas)
        .Check([](const WeaponUpgradeSettings& s, LoadContext& ctx, const std::string& p) {
            // FindSolo and FindCraft stop at the first match, so a second track of the same type
            // would never be reached.
            CheckOnePerWeaponType(s.WeaponSoloUpgradeData, kWeaponTypeCount, [](auto& r) { return r.WeaponSolo.WeaponTypeF(); }, ctx,
                                  p + "/WeaponSoloUpgradeData");
            CheckOnePerWeaponType(s.WeaponCraftUpgradeDatas, kWeaponCraftTypeCount,
                                  [](auto& r) { return r.weaponCraft.WeaponCraftTypeF(); }, ctx, p + "/WeaponCraftUpgradeDatas");
        });
}
