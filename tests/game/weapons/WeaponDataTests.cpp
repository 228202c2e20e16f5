#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/data/DataLibrary.h"
#include "engine/platform/Log.h"
#include "game/weapons/WeaponCatalog.h"
#include "game/weapons/WeaponComponents.h"


namespace fs = std::filesystem;

namespace {

/// The shipped recipes with one entry changed, loaded as a designer's file would be.
/// Returns the load error, empty when the file is accepted.
std::string LoadRecipesWith(int entry, const nlohmann::json& replacement) {
    RegisterWeaponData();
    nlohmann::json doc;
    std::ifstream(std::string(HORDEHAUL_SOURCE_DATA_DIR) + "/settings/WeaponCraftSettings.json") >> doc;
    if (entry >= 0) doc["WeaponCraftCombinationDatas"][entry] = replacement;
    const fs::path dir = fs::temp_directory_path() / ("hh-weapon-data-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "Recipes.json") << doc.dump();
    engine::Log::SetEchoToStderr(false);
    engine::DataLibrary library(dir.string());
    std::string error;
    auto settings = library.Asset<WeaponCraftSettings>("Recipes.json", error);
    engine::Log::SetEchoToStderr(true);
    fs::remove_all(dir);
    return settings ? std::string() : error;
}

}  // namespace

TEST(WeaponData, ARecipeMustCraftTheWeaponOfItsOwnPair) {
    EXPECT_EQ(LoadRecipesWith(-1, nullptr), "") << "the shipped recipes";
    // Either order of the ingredients names the same craft; BatteryOil is Oil with Battery.
    EXPECT_EQ(LoadRecipesWith(0, {{"WeaponSolo1", {{"_weaponType", "Bow"}}},
                                  {"WeaponSolo2", {{"_weaponType", "Saw"}}},
                                  {"WeaponCraft", {{"_weaponCraftType", "SawBow"}}}}),
              "");

    // A result written without its type reads as the first craft, so merging Saw and Oil
    // would hand out a saw-bow: the file must say so instead.
    const std::string error = LoadRecipesWith(4, {{"WeaponSolo1", {{"_weaponType", "Saw"}}},
                                                  {"WeaponSolo2", {{"_weaponType", "Oil"}}},
                                                  {"WeaponCraft", nlohmann::json::object()}});
    EXPECT_NE(error.find("Recipes.json"), std::string::npos) << error;
    EXPECT_NE(error.find("/WeaponCraftCombinationDatas/4/WeaponCraft"), std::string::npos) << error;
    EXPECT_NE(error.find("SawOil"), std::string::npos) << error;
}
