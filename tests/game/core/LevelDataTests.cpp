/*
 * Checks which level lists a LevelManager accepts when it is built from scene data. Each case is a
 * JSON fragment that is wrapped into a one-object scene description and built through DataLibrary,
 * and the errors gathered in the LoadContext are compared with the expected field path. No scene
 * file is read and no frame is run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/DataLibrary.h"
#include "engine/data/LoadContext.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"

// Declared by hand instead of through a header, so it has to be kept in step with the definition;
// it must also stay outside the anonymous namespace to link to it.
void RegisterCoreComponents();

using namespace engine;

namespace {

/// The errors of building one LevelManager from `fields`, as a start scene would hold it.
std::vector<std::string> LevelManagerErrors(const nlohmann::json& fields) {
    // Registration comes before the build, which looks the component up by its type name. It runs
    // again for every case.
    RegisterCoreComponents();
    World world;
    DataLibrary library{"unused"};
    nlohmann::json component = fields;
    component["type"] = "LevelManager";
    // The explicit array call matters: with bare braces around a single value the JSON library may
    // copy the object instead of making a list of one.
    nlohmann::json description = {{"name", "Levels"}, {"components", nlohmann::json::array({component})}};
    LoadContext ctx("start.json", &library);
    GameObject* root = library.BuildObjectTree(description, ctx, "", true);
    // The tree was built detached, so it is deleted here, while the world still exists. The errors
    // live in the context and outlast it.
    if (root) GameObject::DeleteDetached(root);
    return ctx.errors();
}

// The position becomes the level index: {false, true} gives entry 0 as not returnable and entry 1
// as returnable.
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
    // A target counts only while _isOpeningTargetLevel is set. With two entries, target 1 is
    // accepted, 0 is the start scene and 2 is past the end; 7 passes when the flag is absent.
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
            // The message is evaluated only when the check fails, that is when there is a first
            // error to show.
            EXPECT_TRUE(errors.empty()) << c.what << ": " << errors.front();
        } else {
            EXPECT_TRUE(Mentions(errors, c.error)) << c.what << (errors.empty() ? ": no error" : ": " + errors.front());
        }
    }
}
