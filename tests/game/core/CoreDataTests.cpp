#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/data/DataLibrary.h"
#include "engine/data/LoadContext.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "game/core/CoreComponents.h"
#include "game/core/PlayerUpgradeSettings.h"


using namespace engine;

namespace {

/// The errors of building one LevelManager from `fields`, as a start scene would hold it.
std::vector<std::string> LevelManagerErrors(const nlohmann::json& fields) {
    RegisterCoreComponents();
    World world;
    DataLibrary library{"unused"};
    nlohmann::json component = fields;
    component["type"] = "LevelManager";
    nlohmann::json description = {{"name", "Levels"}, {"components", nlohmann::json::array({component})}};
    LoadContext ctx("start.json", &library);
    GameObject* root = library.BuildObjectTree(description, ctx, "", true);
    if (root) GameObject::DeleteDetached(root);
    return ctx.errors();
}

nlohmann::json Levels(std::initializer_list<bool> returnable) {
    nlohmann::json list = nlohmann::json::array();
    int i = 0;
    for (bool r : returnable) list.push_back({{"LevelIndex", i++}, {"IsLevelReturnable", r}});
    return list;
}

bool Mentions(const std::vector<std::string>& errors, const std::string& text) {
    for (const auto& e : errors)
        if (e.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(LevelData, ListsThatWouldTrapPlayInTheStartSceneAreRefused) {
    struct Case {
        const char* what;
        nlohmann::json fields;
        const char* error;  // null: the data is sound
    };
    const Case cases[] = {
        {"shipped shape", {{"_levels", Levels({false, false, true, true})}}, nullptr},
        // Returnable is the default, so an entry for the start scene written without the
        // flag would make the wrap reopen the start scene, which reopens itself forever.
        {"start scene returnable", {{"_levels", Levels({true, false, true})}},
         "start.json: /components/0/_levels/0/IsLevelReturnable"},
        {"only the start scene returnable", {{"_levels", Levels({true, false, false})}},
         "start.json: /components/0/_levels/0/IsLevelReturnable"},
        {"target is a level", {{"_levels", Levels({false, true})}, {"_isOpeningTargetLevel", true}, {"_targetLevelToBeOpened", 1}},
         nullptr},
        {"target is the start scene",
         {{"_levels", Levels({false, true})}, {"_isOpeningTargetLevel", true}, {"_targetLevelToBeOpened", 0}},
         "start.json: /components/0/_targetLevelToBeOpened"},
        {"target past the list",
         {{"_levels", Levels({false, true})}, {"_isOpeningTargetLevel", true}, {"_targetLevelToBeOpened", 2}},
         "start.json: /components/0/_targetLevelToBeOpened"},
        {"unused target is not read", {{"_levels", Levels({false, true})}, {"_targetLevelToBeOpened", 7}}, nullptr},
    };
    for (const Case& c : cases) {
        const auto errors = LevelManagerErrors(c.fields);
        if (!c.error) {
            EXPECT_TRUE(errors.empty()) << c.what << ": " << errors.front();
        } else {
            EXPECT_TRUE(Mentions(errors, c.error)) << c.what << (errors.empty() ? ": no error" : ": " + errors.front());
        }
    }
}

namespace {

/// The shipped player upgrade tables with `change` applied, loaded as a designer's file.
/// Returns the load error, empty when the file is accepted.
std::string LoadPlayerUpgradesWith(const std::function<void(nlohmann::json&)>& change) {
    RegisterCoreComponents();
    nlohmann::json doc;
    std::ifstream(std::string(HORDEHAUL_SOURCE_DATA_DIR) + "/settings/PlayerUpgradeSettings.json") >> doc;
    change(doc);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("hh-player-upgrade-data-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "Upgrades.json") << doc.dump();
    Log::SetEchoToStderr(false);
    DataLibrary library(dir.string());
    std::string error;
    auto settings = library.Asset<PlayerUpgradeSettings>("Upgrades.json", error);
    Log::SetEchoToStderr(true);
    std::filesystem::remove_all(dir);
    return settings ? std::string() : error;
}

}  // namespace

TEST(PlayerUpgradeData, TablesTheFirstRecordCannotLiveWithAreRefused) {
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> change;
        const char* error;  // null: the data is sound
    };
    const Case cases[] = {
        {"shipped", [](nlohmann::json&) {}, nullptr},
        {"last health level in force", [](nlohmann::json& d) { d["CurrentMaxHealthLevel"] = d["MaxHealth"].size() - 1; }, nullptr},
        // The initial record carries these indices; a record saved with one outside its
        // list cannot be read back, so every run would start the progress over.
        {"health level past the list", [](nlohmann::json& d) { d["CurrentMaxHealthLevel"] = d["MaxHealth"].size(); },
         "Upgrades.json: /CurrentMaxHealthLevel"},
        {"negative radius level", [](nlohmann::json& d) { d["CurrentMaxRadiusLevel"] = -1; }, "Upgrades.json: /CurrentMaxRadiusLevel"},
        {"stack level past the list",
         [](nlohmann::json& d) { d["CurrentMaxStackCapacity"] = d["MaxStackCapacities"].size() + 3; },
         "Upgrades.json: /CurrentMaxStackCapacity"},
        // A full health of 0 loses every level the moment it opens.
        {"no health at a level", [](nlohmann::json& d) { d["MaxHealth"][1]["MaxHealth"] = 0; }, "Upgrades.json: /MaxHealth/1/MaxHealth"},
        // The starting shovel goes into slot 0, so the first capacity needs a slot.
        {"no starting slot", [](nlohmann::json& d) { d["MaxInventoryCapacity"][0]["MaxInventoryCapacity"] = 0; },
         "Upgrades.json: /MaxInventoryCapacity/0/MaxInventoryCapacity"},
    };
    for (const Case& c : cases) {
        const std::string error = LoadPlayerUpgradesWith(c.change);
        if (!c.error) {
            EXPECT_EQ(error, "") << c.what;
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << (error.empty() ? "accepted" : error);
        }
    }
}

TEST(LevelData, AnEntryPastTheBuildListIsRefused) {
    RegisterCoreComponents();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("hh-level-build-list-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "build.json") << R"({"scenes": ["start.json", "one.json"]})";
    std::ofstream(dir / "start.json") << "{}";
    std::ofstream(dir / "one.json") << "{}";
    World world;
    DataLibrary library(dir.string());
    std::vector<std::string> scenes;
    std::string error;
    ASSERT_TRUE(library.LoadBuildList(scenes, error)) << error;

    auto errorsFor = [&](const nlohmann::json& levels) {
        nlohmann::json description = {
            {"name", "Levels"}, {"components", {{{"type", "LevelManager"}, {"_levels", levels}}}}};
        LoadContext ctx("start.json", &library);
        if (GameObject* root = library.BuildObjectTree(description, ctx, "", true)) GameObject::DeleteDetached(root);
        return ctx.errors();
    };
    EXPECT_TRUE(errorsFor(Levels({false, true})).empty());
    // Advancing from scene 1 would record scene 2, which no build has: every later start
    // would then try to open it and stay on the start scene.
    const auto errors = errorsFor(Levels({false, true, true}));
    EXPECT_TRUE(Mentions(errors, "start.json: /components/0/_levels/2/LevelIndex")) << (errors.empty() ? "accepted" : errors.front());
    std::filesystem::remove_all(dir);
}
