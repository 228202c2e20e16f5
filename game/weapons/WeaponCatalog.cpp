/*
 * Answers questions about a weapon from the designer's lists and checks those lists as they load.
 * The lookups scan from the front and compare by kind and type value, and each has its own answer
 * for a weapon without a record: null, -1, an empty string or Normal. These fallbacks raise no
 * error during play, so the Check steps in the Describe methods are where gaps and wrong entries
 * get reported.
 */
#include "game/weapons/WeaponCatalog.h"

#include <algorithm>
#include <set>

#include "engine/data/Schema.h"
#include "game/weapons/OnePerWeaponType.h"

// Runs two full passes, so a recipe written in the given order wins over a reversed one even if
// the reversed one stands earlier in the list. The result points into the list and is valid only
// while that list stays unchanged.
const WeaponCraftCombinationData* WeaponCraftSettings::FindCraft(const WeaponSolo* first, const WeaponSolo* second) const {
    if (!first || !second) return nullptr;
    for (const auto& recipe : WeaponCraftCombinationDatas)
        if (recipe.WeaponSolo1.WeaponTypeF() == first->WeaponTypeF() && recipe.WeaponSolo2.WeaponTypeF() == second->WeaponTypeF())
            return &recipe;
    for (const auto& recipe : WeaponCraftCombinationDatas)
        if (recipe.WeaponSolo1.WeaponTypeF() == second->WeaponTypeF() && recipe.WeaponSolo2.WeaponTypeF() == first->WeaponTypeF())
            return &recipe;
    return nullptr;
}

// A price of 0 is a valid answer, so callers must test for a negative result and not for zero.
// Loading reports negative prices, which keeps -1 free to mean "no record".
int WeaponPriceSettings::PurchasePriceOf(const Weapon& weapon) const {
    if (weapon.IsSolo()) {
        for (const auto& p : WeaponSoloPrices)
            if (p.WeaponSolo.SameWeaponAs(weapon)) return p.PurchasePrice;
    } else if (weapon.IsCraft()) {
        for (const auto& p : WeaponCraftPrices)
            if (p.WeaponCraft.SameWeaponAs(weapon)) return p.PurchasePrice;
    }
    return -1;
}

std::string WeaponSpriteSettings::SpriteOf(const Weapon& weapon, int damageLevel) const {
    if (weapon.IsSolo()) {
        for (const auto& s : WeaponSoloSprites)
            if (s.WeaponSolo.SameWeaponAs(weapon)) {
                // Must come before the lookup below, because back() on an empty vector is
                // undefined.
                if (s.Sprites.empty()) return {};
                // Levels outside the list are clamped to its ends. With three pictures, level -1
                // gives the first, level 1 the second and level 5 the third.
                int i = damageLevel < 0 ? 0 : damageLevel;
                return i < static_cast<int>(s.Sprites.size()) ? s.Sprites[i] : s.Sprites.back();
            }
    } else if (weapon.IsCraft()) {
        // Crafted weapons have a single picture, so the damage level is ignored here.
        for (const auto& s : WeaponCraftSprites)
            if (s.WeaponCraft.SameWeaponAs(weapon)) return s.Sprite;
    }
    return {};
}

// The radius records hold a bare type value and no weapon, so the weapon is cast to its kind to
// read its type. The result can't tell a missing record from one that says Normal.
PlayerRadiusType PlayerWeaponRadiusSettings::RadiusOf(const Weapon& weapon) const {
    if (weapon.IsSolo()) {
        auto type = static_cast<const WeaponSolo&>(weapon).WeaponTypeF();
        for (const auto& r : PlayerWeaponSoloRadius)
            if (r.WeaponType == type) return r.PlayerRadiusType;
    } else if (weapon.IsCraft()) {
        auto type = static_cast<const WeaponCraft&>(weapon).WeaponCraftTypeF();
        for (const auto& r : PlayerWeaponCraftRadius)
            if (r.WeaponCraftType == type) return r.PlayerRadiusType;
    }
    return PlayerRadiusType::Normal;
}

namespace {

/// The crafted types list the pairs of base types in order: (0,1) ... (0,6), (1,2) ... (5,6).
WeaponCraftType CraftOfPair(int a, int b) {
    // Sorting the two makes the order of the ingredients irrelevant. They must differ: the pair
    // (0,0) would give index -1.
    const int lo = std::min(a, b), hi = std::max(a, b);
    int index = 0;
    // Skips the rows of all lower first types; row i holds kWeaponTypeCount - 1 - i pairs. With
    // seven types, (3,1) becomes lo 1 and hi 3: row 0 adds 6, then 3 - 1 - 1 adds 1, giving index
    // 7, right after (1,2) at 6. The last pair, (5,6), gives 20.
    for (int i = 0; i < lo; ++i) index += kWeaponTypeCount - 1 - i;
    return static_cast<WeaponCraftType>(index + hi - lo - 1);
}

}  // namespace

void WeaponCraftCombinationData::Describe(engine::SchemaBuilder<WeaponCraftCombinationData> schema) {
    schema.Field("WeaponSolo1", &WeaponCraftCombinationData::WeaponSolo1)
        .Field("WeaponSolo2", &WeaponCraftCombinationData::WeaponSolo2)
        .Field("WeaponCraft", &WeaponCraftCombinationData::WeaponCraft);
}

void WeaponCraftSettings::Describe(engine::SchemaBuilder<WeaponCraftSettings> schema) {
    using engine::LoadContext;
    schema.Field("WeaponCraftCombinationDatas", &WeaponCraftSettings::WeaponCraftCombinationDatas)
        .Check([](const WeaponCraftSettings& s, LoadContext& ctx, const std::string& p) {
            // Holds each pair with the smaller value first, so recipes for (2,5) and (5,2) count
            // as the same pair.
            std::set<std::pair<int, int>> pairs;
            const auto& list = s.WeaponCraftCombinationDatas;
            for (size_t i = 0; i < list.size(); ++i) {
                int a = static_cast<int>(list[i].WeaponSolo1.WeaponTypeF());
                int b = static_cast<int>(list[i].WeaponSolo2.WeaponTypeF());
                const std::string rp = p + "/WeaponCraftCombinationDatas/" + std::to_string(i);
                // Leaves the record out of the set and skips the craft check, since CraftOfPair
                // has no answer for two equal types.
                if (a == b) {
                    ctx.Error(rp, "a recipe needs two different base weapons");
                    continue;
                }
                if (!pairs.insert({std::min(a, b), std::max(a, b)}).second) ctx.Error(rp, "a second recipe for the same pair");
                // Merging hands out exactly this record, and a result written without its
                // type reads as the first craft: it must be the craft named after the pair.
                const WeaponCraftType expected = CraftOfPair(a, b);
                // This ties the order of the WeaponCraftType values to the order of the base
                // types: reordering either enum, or adding a base type, makes correct recipes fail
                // here unless CraftOfPair still matches.
                if (list[i].WeaponCraft.WeaponCraftTypeF() != expected)
                    ctx.Error(rp + "/WeaponCraft", "is " + WeaponCraftTypeName(list[i].WeaponCraft.WeaponCraftTypeF()) +
                                                       "; the craft of " + WeaponTypeName(static_cast<WeaponType>(a)) +
                                                       " and " + WeaponTypeName(static_cast<WeaponType>(b)) + " is " +
                                                       WeaponCraftTypeName(expected));
            }
            // Seven base types make 7 * 6 / 2 = 21 unordered pairs. The set counts distinct pairs,
            // so 21 records with one duplicate leave only 20 and are reported here as well as at
            // the duplicate.
            if (pairs.size() != 21) ctx.Error(p + "/WeaponCraftCombinationDatas", "needs one recipe for each of the 21 pairs");
        });
}

void WeaponSoloPrice::Describe(engine::SchemaBuilder<WeaponSoloPrice> schema) {
    schema.Field("WeaponSolo", &WeaponSoloPrice::WeaponSolo)
        .Field("PurchasePrice", &WeaponSoloPrice::PurchasePrice)
        .Field("SellPrice", &WeaponSoloPrice::SellPrice)
        .Check([](const WeaponSoloPrice& r, engine::LoadContext& ctx, const std::string& p) {
            // Zero passes, so a weapon may be free; only negative amounts are reported.
            if (r.PurchasePrice < 0) ctx.Error(p + "/PurchasePrice", "must not be negative");
            if (r.SellPrice < 0) ctx.Error(p + "/SellPrice", "must not be negative");
        });
}

void WeaponCraftPrice::Describe(engine::SchemaBuilder<WeaponCraftPrice> schema) {
    schema.Field("WeaponCraft", &WeaponCraftPrice::WeaponCraft)
        .Field("PurchasePrice", &WeaponCraftPrice::PurchasePrice)
        .Field("SellPrice", &WeaponCraftPrice::SellPrice)
        .Check([](const WeaponCraftPrice& r, engine::LoadContext& ctx, const std::string& p) {
            if (r.PurchasePrice < 0) ctx.Error(p + "/PurchasePrice", "must not be negative");
            if (r.SellPrice < 0) ctx.Error(p + "/SellPrice", "must not be negative");
        });
}

void WeaponPriceSettings::Describe(engine::SchemaBuilder<WeaponPriceSettings> schema) {
    using engine::LoadContext;
    schema.Field("WeaponSoloPrices", &WeaponPriceSettings::WeaponSoloPrices)
        .Field("WeaponCraftPrices", &WeaponPriceSettings::WeaponCraftPrices)
        .Check([](const WeaponPriceSettings& s, LoadContext& ctx, const std::string& p) {
            // Solo and craft records are checked separately, each against the number of types of
            // its own kind. The lambda tells the shared check which type a record stands for. A
            // type left without a record would make PurchasePriceOf return -1.
            CheckOnePerWeaponType(s.WeaponSoloPrices, kWeaponTypeCount, [](auto& r) { return r.WeaponSolo.WeaponTypeF(); }, ctx,
                                  p + "/WeaponSoloPrices");
            CheckOnePerWeaponType(s.WeaponCraftPrices, kWeaponCraftTypeCount, [](auto& r) { return r.WeaponCraft.WeaponCraftTypeF(); },
                                  ctx, p + "/WeaponCraftPrices");
        });
}

// The position in Sprites is the damage level, so the order of the pictures matters: the first one
// is for level 0.
void WeaponSoloSprite::Describe(engine::SchemaBuilder<WeaponSoloSprite> schema) {
    schema.Field("WeaponSolo", &WeaponSoloSprite::WeaponSolo).Field("Sprites", &WeaponSoloSprite::Sprites);
}

void WeaponCraftSprite::Describe(engine::SchemaBuilder<WeaponCraftSprite> schema) {
    schema.Field("WeaponCraft", &WeaponCraftSprite::WeaponCraft).Field("Sprite", &WeaponCraftSprite::Sprite);
}

void WeaponSpriteSettings::Describe(engine::SchemaBuilder<WeaponSpriteSettings> schema) {
    using engine::LoadContext;
    schema.Field("WeaponSoloSprites", &WeaponSpriteSettings::WeaponSoloSprites)
        .Field("WeaponCraftSprites", &WeaponSpriteSettings::WeaponCraftSprites)
        .Check([](const WeaponSpriteSettings& s, LoadContext& ctx, const std::string& p) {
            // A weapon type without a record here would get an empty picture name from SpriteOf.
            CheckOnePerWeaponType(s.WeaponSoloSprites, kWeaponTypeCount, [](auto& r) { return r.WeaponSolo.WeaponTypeF(); }, ctx,
                                  p + "/WeaponSoloSprites");
            CheckOnePerWeaponType(s.WeaponCraftSprites, kWeaponCraftTypeCount, [](auto& r) { return r.WeaponCraft.WeaponCraftTypeF(); },
                                  ctx, p + "/WeaponCraftSprites");
        });
}

// A record starts out as Saw with a Normal radius, so one that is given no type counts as Saw's.
void PlayerWeaponSoloRadius::Describe(engine::SchemaBuilder<PlayerWeaponSoloRadius> schema) {
    schema.Field("WeaponType", &PlayerWeaponSoloRadius::WeaponType).Field("PlayerRadiusType", &PlayerWeaponSoloRadius::PlayerRadiusType);
}

void PlayerWeaponCraftRadius::Describe(engine::SchemaBuilder<PlayerWeaponCraftRadius> schema) {
    schema.Field("WeaponCraftType", &PlayerWeaponCraftRadius::WeaponCraftType)
        .Field("PlayerRadiusType", &PlayerWeaponCraftRadius::PlayerRadiusType);
}

void PlayerWeaponRadiusSettings::Describe(engine::SchemaBuilder<PlayerWeaponRadiusSettings> schema) {
    using engine::LoadContext;
    schema.Field("PlayerWeaponSoloRadius", &PlayerWeaponRadiusSettings::PlayerWeaponSoloRadius)
        .Field("PlayerWeaponCraftRadius", &PlayerWeaponRadiusSettings::PlayerWeaponCraftRadius)
        .Check([](const PlayerWeaponRadiusSettings& s, LoadContext& ctx, const std::string& p) {
            // RadiusOf falls back to Normal without a word, so a forgotten weapon would simply
            // play with the wrong range; this check makes the gap visible at load.
            CheckOnePerWeaponType(s.PlayerWeaponSoloRadius, kWeaponTypeCount, [](auto& r) { return r.WeaponType; }, ctx,
                                  p + "/PlayerWeaponSoloRadius");
            CheckOnePerWeaponType(s.PlayerWeaponCraftRadius, kWeaponCraftTypeCount, [](auto& r) { return r.WeaponCraftType; }, ctx,
                                  p + "/PlayerWeaponCraftRadius");
        });
}
