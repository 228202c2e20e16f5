#include <algorithm>
#include <set>

#include "engine/data/Schema.h"
#include "game/weapons/WeaponCatalog.h"
#include "game/weapons/WeaponUpgradeSettings.h"

using namespace engine;

namespace {

/// Designer lists must hold exactly one record per weapon type (lookups take the first match,
/// and a missing one is not tolerated by its reader).
template <class Record, class TypeOf>
void CheckOnePerType(const std::vector<Record>& list, int typeCount, TypeOf typeOf, LoadContext& ctx,
                     const std::string& pointer) {
    std::set<int> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        int type = static_cast<int>(typeOf(list[i]));
        if (!seen.insert(type).second)
            ctx.Error(pointer + "/" + std::to_string(i), "a second record for the same weapon type");
    }
    if (static_cast<int>(seen.size()) != typeCount)
        ctx.Error(pointer, "holds " + std::to_string(seen.size()) + " weapon types; every one of the " +
                               std::to_string(typeCount) + " needs a record");
}

/// The crafted types list the pairs of base types in order: (0,1) ... (0,6), (1,2) ... (5,6).
WeaponCraftType CraftOfPair(int a, int b) {
    const int lo = std::min(a, b), hi = std::max(a, b);
    int index = 0;
    for (int i = 0; i < lo; ++i) index += kWeaponTypeCount - 1 - i;
    return static_cast<WeaponCraftType>(index + hi - lo - 1);
}

template <class Track>
void CheckTrack(const Track& t, LoadContext& ctx, const std::string& p) {
    if (t.AttackSpeedLevelsList.empty()) ctx.Error(p + "/AttackSpeedLevelsList", "needs at least one level");
    if (t.AttackDamageLevelsList.empty()) ctx.Error(p + "/AttackDamageLevelsList", "needs at least one level");
    if (t.CurrentAttackSpeedLevel < 0 || t.CurrentAttackSpeedLevel >= static_cast<int>(t.AttackSpeedLevelsList.size()))
        ctx.Error(p + "/CurrentAttackSpeedLevel", "outside its level list");
    if (t.CurrentAttackDamageLevel < 0 || t.CurrentAttackDamageLevel >= static_cast<int>(t.AttackDamageLevelsList.size()))
        ctx.Error(p + "/CurrentAttackDamageLevel", "outside its level list");
}

}  // namespace

void RegisterWeaponData() {
    RegisterRecord<WeaponSolo>("WeaponSolo")
        .Custom("_weaponType", [](WeaponSolo& w, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
            WeaponType type{};
            if (!FieldIO<WeaponType>::Read(j, type, ctx, p)) return false;
            w.SetWeaponType(type);
            return true;
        })
        .Field("WeaponName", &Weapon::WeaponName);
    RegisterRecord<WeaponCraft>("WeaponCraft")
        .Custom("_weaponCraftType", [](WeaponCraft& w, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
            WeaponCraftType type{};
            if (!FieldIO<WeaponCraftType>::Read(j, type, ctx, p)) return false;
            w.SetWeaponCraftType(type);
            return true;
        })
        .Field("WeaponName", &Weapon::WeaponName);

    RegisterRecord<AttackSpeedLevels>("AttackSpeedLevels")
        .Field("Level", &AttackSpeedLevels::Level)
        .Field("AttackSpeed", &AttackSpeedLevels::AttackSpeed)
        .Field("Price", &AttackSpeedLevels::Price);
    RegisterRecord<AttackDamageLevels>("AttackDamageLevels")
        .Field("Level", &AttackDamageLevels::Level)
        .Field("AttackDamage", &AttackDamageLevels::AttackDamage)
        .Field("Price", &AttackDamageLevels::Price);
    RegisterRecord<WeaponSoloUpgradeData>("WeaponSoloUpgradeData")
        .Field("WeaponSolo", &WeaponSoloUpgradeData::WeaponSolo)
        .Field("AttackSpeedLevelsList", &WeaponUpgradeTrack::AttackSpeedLevelsList)
        .Field("AttackDamageLevelsList", &WeaponUpgradeTrack::AttackDamageLevelsList)
        .Field("CurrentAttackSpeedLevel", &WeaponUpgradeTrack::CurrentAttackSpeedLevel)
        .Field("CurrentAttackDamageLevel", &WeaponUpgradeTrack::CurrentAttackDamageLevel)
        .Field("AnimSpeedMultiplierParam", &WeaponUpgradeTrack::AnimSpeedMultiplierParam)
        .Check(CheckTrack<WeaponSoloUpgradeData>);
    RegisterRecord<WeaponCraftUpgradeData>("WeaponCraftUpgradeData")
        .Field("weaponCraft", &WeaponCraftUpgradeData::weaponCraft)
        .Field("AttackSpeedLevelsList", &WeaponUpgradeTrack::AttackSpeedLevelsList)
        .Field("AttackDamageLevelsList", &WeaponUpgradeTrack::AttackDamageLevelsList)
        .Field("CurrentAttackSpeedLevel", &WeaponUpgradeTrack::CurrentAttackSpeedLevel)
        .Field("CurrentAttackDamageLevel", &WeaponUpgradeTrack::CurrentAttackDamageLevel)
        .Field("AnimSpeedMultiplierParam", &WeaponUpgradeTrack::AnimSpeedMultiplierParam)
        .Check(CheckTrack<WeaponCraftUpgradeData>);
    RegisterAsset<WeaponUpgradeSettings>("WeaponUpgradeSettings")
        .Field("WeaponSoloUpgradeData", &WeaponUpgradeSettings::WeaponSoloUpgradeData)
        .Field("WeaponCraftUpgradeDatas", &WeaponUpgradeSettings::WeaponCraftUpgradeDatas)
        .Check([](const WeaponUpgradeSettings& s, LoadContext& ctx, const std::string& p) {
            CheckOnePerType(s.WeaponSoloUpgradeData, kWeaponTypeCount, [](auto& r) { return r.WeaponSolo.WeaponTypeF(); },
                            ctx, p + "/WeaponSoloUpgradeData");
            CheckOnePerType(s.WeaponCraftUpgradeDatas, kWeaponCraftTypeCount,
                            [](auto& r) { return r.weaponCraft.WeaponCraftTypeF(); }, ctx, p + "/WeaponCraftUpgradeDatas");
        });

    RegisterRecord<WeaponCraftCombinationData>("WeaponCraftCombinationData")
        .Field("WeaponSolo1", &WeaponCraftCombinationData::WeaponSolo1)
        .Field("WeaponSolo2", &WeaponCraftCombinationData::WeaponSolo2)
        .Field("WeaponCraft", &WeaponCraftCombinationData::WeaponCraft);
    RegisterAsset<WeaponCraftSettings>("WeaponCraftSettings")
        .Field("WeaponCraftCombinationDatas", &WeaponCraftSettings::WeaponCraftCombinationDatas)
        .Check([](const WeaponCraftSettings& s, LoadContext& ctx, const std::string& p) {
            std::set<std::pair<int, int>> pairs;
            const auto& list = s.WeaponCraftCombinationDatas;
            for (size_t i = 0; i < list.size(); ++i) {
                int a = static_cast<int>(list[i].WeaponSolo1.WeaponTypeF());
                int b = static_cast<int>(list[i].WeaponSolo2.WeaponTypeF());
                const std::string rp = p + "/WeaponCraftCombinationDatas/" + std::to_string(i);
                if (a == b) {
                    ctx.Error(rp, "a recipe needs two different base weapons");
                    continue;
                }
                if (!pairs.insert({std::min(a, b), std::max(a, b)}).second) ctx.Error(rp, "a second recipe for the same pair");
                // Merging hands out exactly this record, and a result written without its
                // type reads as the first craft: it must be the craft named after the pair.
                const WeaponCraftType expected = CraftOfPair(a, b);
                if (list[i].WeaponCraft.WeaponCraftTypeF() != expected)
                    ctx.Error(rp + "/WeaponCraft", "is " + WeaponCraftTypeName(list[i].WeaponCraft.WeaponCraftTypeF()) +
                                                       "; the craft of " + WeaponTypeName(static_cast<WeaponType>(a)) +
                                                       " and " + WeaponTypeName(static_cast<WeaponType>(b)) + " is " +
                                                       WeaponCraftTypeName(expected));
            }
            if (pairs.size() != 21) ctx.Error(p + "/WeaponCraftCombinationDatas", "needs one recipe for each of the 21 pairs");
        });

    RegisterRecord<WeaponSoloPrice>("WeaponSoloPrice")
        .Field("WeaponSolo", &WeaponSoloPrice::WeaponSolo)
        .Field("PurchasePrice", &WeaponSoloPrice::PurchasePrice)
        .Field("SellPrice", &WeaponSoloPrice::SellPrice);
    RegisterRecord<WeaponCraftPrice>("WeaponCraftPrice")
        .Field("WeaponCraft", &WeaponCraftPrice::WeaponCraft)
        .Field("PurchasePrice", &WeaponCraftPrice::PurchasePrice)
        .Field("SellPrice", &WeaponCraftPrice::SellPrice);
    RegisterAsset<WeaponPriceSettings>("WeaponPriceSettings")
        .Field("WeaponSoloPrices", &WeaponPriceSettings::WeaponSoloPrices)
        .Field("WeaponCraftPrices", &WeaponPriceSettings::WeaponCraftPrices)
        .Check([](const WeaponPriceSettings& s, LoadContext& ctx, const std::string& p) {
            CheckOnePerType(s.WeaponSoloPrices, kWeaponTypeCount, [](auto& r) { return r.WeaponSolo.WeaponTypeF(); }, ctx,
                            p + "/WeaponSoloPrices");
            CheckOnePerType(s.WeaponCraftPrices, kWeaponCraftTypeCount, [](auto& r) { return r.WeaponCraft.WeaponCraftTypeF(); },
                            ctx, p + "/WeaponCraftPrices");
        });

    RegisterRecord<WeaponSoloSprite>("WeaponSoloSprite")
        .Field("WeaponSolo", &WeaponSoloSprite::WeaponSolo)
        .Field("Sprites", &WeaponSoloSprite::Sprites);
    RegisterRecord<WeaponCraftSprite>("WeaponCraftSprite")
        .Field("WeaponCraft", &WeaponCraftSprite::WeaponCraft)
        .Field("Sprite", &WeaponCraftSprite::Sprite);
    RegisterAsset<WeaponSpriteSettings>("WeaponSpriteSettings")
        .Field("WeaponSoloSprites", &WeaponSpriteSettings::WeaponSoloSprites)
        .Field("WeaponCraftSprites", &WeaponSpriteSettings::WeaponCraftSprites)
        .Check([](const WeaponSpriteSettings& s, LoadContext& ctx, const std::string& p) {
            CheckOnePerType(s.WeaponSoloSprites, kWeaponTypeCount, [](auto& r) { return r.WeaponSolo.WeaponTypeF(); }, ctx,
                            p + "/WeaponSoloSprites");
            CheckOnePerType(s.WeaponCraftSprites, kWeaponCraftTypeCount, [](auto& r) { return r.WeaponCraft.WeaponCraftTypeF(); },
                            ctx, p + "/WeaponCraftSprites");
        });

    RegisterRecord<PlayerWeaponSoloRadius>("PlayerWeaponSoloRadius")
        .Field("WeaponType", &PlayerWeaponSoloRadius::WeaponType)
        .Field("PlayerRadiusType", &PlayerWeaponSoloRadius::PlayerRadiusType);
    RegisterRecord<PlayerWeaponCraftRadius>("PlayerWeaponCraftRadius")
        .Field("WeaponCraftType", &PlayerWeaponCraftRadius::WeaponCraftType)
        .Field("PlayerRadiusType", &PlayerWeaponCraftRadius::PlayerRadiusType);
    RegisterAsset<PlayerWeaponRadiusSettings>("PlayerWeaponRadiusSettings")
        .Field("PlayerWeaponSoloRadius", &PlayerWeaponRadiusSettings::PlayerWeaponSoloRadius)
        .Field("PlayerWeaponCraftRadius", &PlayerWeaponRadiusSettings::PlayerWeaponCraftRadius)
        .Check([](const PlayerWeaponRadiusSettings& s, LoadContext& ctx, const std::string& p) {
            CheckOnePerType(s.PlayerWeaponSoloRadius, kWeaponTypeCount, [](auto& r) { return r.WeaponType; }, ctx,
                            p + "/PlayerWeaponSoloRadius");
            CheckOnePerType(s.PlayerWeaponCraftRadius, kWeaponCraftTypeCount, [](auto& r) { return r.WeaponCraftType; }, ctx,
                            p + "/PlayerWeaponCraftRadius");
        });
}
