/*
 * Checks how a fresh progress record is filled, how its inventory is resized, how SaveStateCodec
 * turns it into JSON text and back, and how a craft recipe is looked up. Two helpers build small
 * upgrade settings in memory, so the tests need no data files. The codec tests fill a SaveState,
 * Encode it, and compare either the text or the record Decode gives back. Decode answers with a
 * bool and an error text, and a refused text must leave the target record as it was.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/core/SaveStateCodec.h"
#include "game/weapons/WeaponCatalog.h"

namespace {

// Each entry of `capacities` becomes one inventory level: {3, 5} gives level 0 with 3 slots and
// level 1 with 5, both at price 10. The cast is needed because brace initialisation does not allow
// narrowing size_t to int. The round-trip test looks for the health level of 1 after a load.
std::shared_ptr<PlayerUpgradeSettings> PlayerSettings(std::vector<int> capacities) {
    auto p = std::make_shared<PlayerUpgradeSettings>();
    for (size_t i = 0; i < capacities.size(); ++i) p->MaxInventoryCapacity.push_back({static_cast<int>(i), capacities[i], 10});
    p->MaxHealth = {{0, 100, 0}, {1, 150, 30}};
    p->MaxRadius = {{0, 4.5f, 0}};
    p->CurrentMaxHealthLevel = 1;
    return p;
}

// One solo track and one craft track, so FindSolo and FindCraft both have something to find after
// a load. The shovel stands at damage level 1, which is 45 in its table.
std::shared_ptr<WeaponUpgradeSettings> WeaponSettings() {
    auto w = std::make_shared<WeaponUpgradeSettings>();
    WeaponSoloUpgradeData shovel;
    shovel.WeaponSolo.SetWeaponType(WeaponType::Shovel);
    shovel.AttackSpeedLevelsList = {{0, 1.0f, 0}, {1, 1.25f, 40}};
    shovel.AttackDamageLevelsList = {{0, 30, 0}, {1, 45, 50}};
    shovel.CurrentAttackDamageLevel = 1;
    shovel.AnimSpeedMultiplierParam = "ShovelAttackSpeed";
    w->WeaponSoloUpgradeData.push_back(shovel);
    WeaponCraftUpgradeData craft;
    craft.weaponCraft.SetWeaponCraftType(WeaponCraftType::MingiunShovel);
    craft.AttackSpeedLevelsList = {{0, 1.0f, 0}};
    craft.AttackDamageLevelsList = {{0, 60, 0}};
    w->WeaponCraftUpgradeDatas.push_back(craft);
    return w;
}

}  // namespace

TEST(SaveState, InitialRecordHasTheShovelInSlotZeroAndFirstCapacity) {
    auto weapons = WeaponSettings();
    auto player = PlayerSettings({3, 5});
    player->CurrentMaxInventoryLevel = 1;  // ignored: a fresh record starts at the first capacity
    SaveState s;
    s.SetInitialValues(weapons, player);
    EXPECT_EQ(s.MoneyAmount, 0);
    EXPECT_EQ(s.LevelCounter, 1);
    EXPECT_EQ(s.LastLevelIndex, 1);
    // The capacities are {3, 5}, so three slots mean level 0 was used and not the level 1 set
    // above. The check is fatal because the slots are indexed right after it.
    ASSERT_EQ(s.Inventory->InventorySlots.size(), 3u);
    const auto& slot0 = *s.Inventory->InventorySlots[0];
    // Must hold before the static_cast below, which checks nothing itself: casting a craft weapon
    // to WeaponSolo would be undefined.
    ASSERT_TRUE(slot0.Weapon && slot0.Weapon->IsSolo());
    EXPECT_EQ(static_cast<WeaponSolo&>(*slot0.Weapon).WeaponTypeF(), WeaponType::Shovel);
    EXPECT_EQ(slot0.Weapon->WeaponName, "Shovel");
    EXPECT_TRUE(slot0.IsSlotFull);
    EXPECT_EQ(s.LastSelectedWeapon, slot0.Weapon) << "the equipped weapon is the slot's own object";
    EXPECT_FALSE(s.Inventory->InventorySlots[1]->IsSlotFull);
    EXPECT_EQ(s.PlayerUpgradeSettings, player) << "the designer's asset itself, not a copy";
}

TEST(SaveState, UpdatedInventoryGrowsWithEmptySlotsAndShrinksFromTheEnd) {
    SaveState s;
    // Level 0 holds 2 slots, level 1 holds 4 and level 2 only 1, so moving the level by hand first
    // grows and then shrinks the inventory.
    s.SetInitialValues(WeaponSettings(), PlayerSettings({2, 4, 1}));
    auto keep = s.Inventory->InventorySlots[0];
    s.PlayerUpgradeSettings->CurrentMaxInventoryLevel = 1;
    auto grown = s.GetUpdatedInventoryList();
    ASSERT_EQ(grown->InventorySlots.size(), 4u);
    // Compares shared pointers: the grown list must carry on the same slot object, not an equal
    // copy.
    EXPECT_EQ(grown->InventorySlots[0], keep);
    EXPECT_FALSE(grown->InventorySlots[3]->IsSlotFull);
    s.Inventory = grown;
    s.PlayerUpgradeSettings->CurrentMaxInventoryLevel = 2;
    EXPECT_EQ(s.GetUpdatedInventoryList()->InventorySlots.size(), 1u);
}

TEST(SaveStateCodec, EverythingSurvivesAStoreAndALoad) {
    SaveState s;
    s.SetInitialValues(WeaponSettings(), PlayerSettings({3}));
    // Slot 0 holds a solo weapon, slot 1 now a craft weapon and slot 2 nothing, so both concrete
    // classes and an empty slot go through the text.
    s.Inventory->InventorySlots[1]->Weapon = std::make_shared<WeaponCraft>(WeaponCraftType::MingiunShovel);
    s.Inventory->InventorySlots[1]->IsSlotFull = true;
    s.LastSelectedWeapon = s.Inventory->InventorySlots[1]->Weapon;
    s.MoneyAmount = 1234;
    s.LevelCounter = 7;
    s.LastLevelIndex = 2;

    SaveState back;
    std::string error;
    ASSERT_TRUE(SaveStateCodec::Decode(SaveStateCodec::Encode(s), back, error)) << error;
    EXPECT_EQ(back.MoneyAmount, 1234);
    EXPECT_EQ(back.LevelCounter, 7);
    EXPECT_EQ(back.LastLevelIndex, 2);
    ASSERT_EQ(back.Inventory->InventorySlots.size(), 3u);
    const auto& w = back.Inventory->InventorySlots[1]->Weapon;
    ASSERT_TRUE(w && w->IsCraft()) << "the concrete class survives";
    EXPECT_EQ(static_cast<WeaponCraft&>(*w).WeaponCraftTypeF(), WeaponCraftType::MingiunShovel);
    EXPECT_EQ(w->WeaponName, "MingiunShovel");
    EXPECT_FALSE(back.Inventory->InventorySlots[2]->Weapon);
    ASSERT_TRUE(back.LastSelectedWeapon);
    EXPECT_TRUE(back.LastSelectedWeapon->SameWeaponAs(*w)) << "same weapon by kind and type after a load";
    const auto* track = back.WeaponUpgradeSettings->FindSolo(WeaponType::Shovel);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->CurrentAttackDamageLevel, 1);
    EXPECT_EQ(track->AttackDamageLevelsList[1].AttackDamage, 45);
    EXPECT_EQ(track->AttackSpeedLevelsList[1].AttackSpeed, 1.25f);
    EXPECT_EQ(track->AnimSpeedMultiplierParam, "ShovelAttackSpeed");
    EXPECT_NE(back.WeaponUpgradeSettings->FindCraft(WeaponCraftType::MingiunShovel), nullptr);
    EXPECT_EQ(back.PlayerUpgradeSettings->CurrentMaxHealthLevel, 1);
    EXPECT_EQ(back.PlayerUpgradeSettings->MaxHealth[1].MaxHealth, 150);
    EXPECT_EQ(back.PlayerUpgradeSettings->MaxRadius[0].MaxRadius, 4.5f);
}

// Saved files are read back by older builds and tools: the text must stay the JSON
// library's own compact form (members in key order, its number and escape spelling).
TEST(SaveStateCodec, WritesTheCanonicalCompactForm) {
    SaveState full;
    full.SetInitialValues(WeaponSettings(), PlayerSettings({3, 5}));
    auto& shovel = full.WeaponUpgradeSettings->WeaponSoloUpgradeData[0];
    // A quote, a backslash and a newline have short JSON escapes, the control character 0x01 needs
    // a numeric one, and the accented letter is left as it is by the library's default dump.
    shovel.AnimSpeedMultiplierParam = "Sp\"ee\\d\n\u00e9\x01";
    shovel.AttackSpeedLevelsList = {{0, 0.1f, 0}, {1, 1e-7f, 5}, {2, 3e9f, 7}, {3, -2.5f, 9}, {4, 1.0f, 11}};
    auto& player = *full.PlayerUpgradeSettings;
    player.MaxSpeed = {{0, 5.3f, 0}};
    player.MaxStackCapacities = {{0, 8, 0}, {1, 12, 100}};
    player.MaxProfit = {{0, 1, 0}};
    player.MaxWeaponDamage = {{0, -3, 0}};
    player.MaxWeaponSpeed = {{0, 0.75f, 0}};
    // Stays at -1 through the Decode below: a current level outside its table is not refused there
    // but left for SaveStateRepair to move into range.
    player.CurrentMaxWeaponSpeedLevel = -1;
    full.MoneyAmount = -17;
    full.Inventory->InventorySlots[2]->Weapon = std::make_shared<WeaponCraft>(WeaponCraftType::MingiunShovel);

    SaveState bare;  // no settings, an empty inventory, nothing equipped
    bare.Inventory->InventorySlots.clear();

    for (const SaveState* s : {&full, &bare}) {
        const std::string text = SaveStateCodec::Encode(*s);
        // Parsing and dumping again must give the same text. The library sorts members, drops
        // spaces and spells numbers its own way, so a member out of order or 1e-7 written for
        // 1e-07 would show as a difference.
        EXPECT_EQ(text, nlohmann::json::parse(text).dump());
    }
    SaveState back;
    std::string error;
    // Within what decoding takes: no negative or huge speeds, no negative money.
    shovel.AttackSpeedLevelsList = {{0, 0.1f, 0}, {1, 1e-7f, 5}, {2, 1.0f, 7}};
    player.MaxWeaponDamage = {{0, 3, 0}};
    full.MoneyAmount = 17;
    ASSERT_TRUE(SaveStateCodec::Decode(SaveStateCodec::Encode(full), back, error)) << error;
    EXPECT_EQ(SaveStateCodec::Encode(back), SaveStateCodec::Encode(full)) << "a load and a save change nothing";
    EXPECT_EQ(back.WeaponUpgradeSettings->WeaponSoloUpgradeData[0].AnimSpeedMultiplierParam, "Sp\"ee\\d\n\u00e9\x01");
}

TEST(SaveStateCodec, RefusesRecordsOfTheWrongShape) {
    SaveState s;
    s.SetInitialValues(WeaponSettings(), PlayerSettings({3}));
    const std::string good = SaveStateCodec::Encode(s);
    struct Case {
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {"", "empty"},
        {good.substr(0, good.size() / 2), "not valid JSON"},
        {"[1, 2]", "not an object"},
        {"{\"MoneyAmount\": 3}", "/Inventory: missing"},
        {[&] {
             // The search relies on the compact form without spaces. The 15 is the length of the
             // text being replaced; if that text were not found, replace would throw
             // std::out_of_range for the npos position.
             std::string t = good;
             t.replace(t.find("\"MoneyAmount\":0"), 15, "\"MoneyAmount\":\"lots\"");
             return t;
         }(),
         "/MoneyAmount: expected an integer"},
        {[&] {
             std::string t = good;
             t.replace(t.find("\"kind\":\"WeaponSolo\""), 19, "\"kind\":\"Spoon\"");
             return t;
         }(),
         "/kind: expected WeaponSolo or WeaponCraft"},
    };
    for (const Case& c : cases) {
        SaveState out;
        // 99 differs from the 0 in `good`, so a decoder that filled in fields before it met the
        // error would be caught.
        out.MoneyAmount = 99;
        std::string error;
        EXPECT_FALSE(SaveStateCodec::Decode(c.text, out, error)) << c.text;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(out.MoneyAmount, 99) << "a refused record leaves the target untouched";
    }
}

TEST(WeaponCatalog, CraftLookupTakesEitherOrderAndNeedsBothIngredients) {
    WeaponCraftSettings settings;
    WeaponCraftCombinationData recipe;
    // The recipe is stored as saw, then bow. Asking with bow, then saw must still find it, while a
    // null ingredient or the unlisted pairing with oil gives null.
    recipe.WeaponSolo1.SetWeaponType(WeaponType::Saw);
    recipe.WeaponSolo2.SetWeaponType(WeaponType::Bow);
    recipe.WeaponCraft.SetWeaponCraftType(WeaponCraftType::SawBow);
    settings.WeaponCraftCombinationDatas.push_back(recipe);
    WeaponCraftCombinationData shadow = recipe;  // a second record: the first one answers
    shadow.WeaponCraft.SetWeaponCraftType(WeaponCraftType::BowOil);
    settings.WeaponCraftCombinationDatas.push_back(shadow);
    WeaponSolo saw(WeaponType::Saw), bow(WeaponType::Bow), oil(WeaponType::Oil);
    ASSERT_NE(settings.FindCraft(&bow, &saw), nullptr);
    EXPECT_EQ(settings.FindCraft(&bow, &saw)->WeaponCraft.WeaponCraftTypeF(), WeaponCraftType::SawBow);
    EXPECT_EQ(settings.FindCraft(&saw, &bow)->WeaponCraft.WeaponCraftTypeF(), WeaponCraftType::SawBow);
    EXPECT_EQ(settings.FindCraft(&saw, nullptr), nullptr);
    EXPECT_EQ(settings.FindCraft(&saw, &oil), nullptr);
}
