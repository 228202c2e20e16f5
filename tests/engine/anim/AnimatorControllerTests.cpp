/*
 * Checks how animation controller JSON is parsed and how its faults are reported. The parser tests
 * start from one valid template, plant a single fault in one of its slots and look for the
 * expected text among the errors collected by a load context. The last test goes through the
 * registered schema of the Animator component with real files in a temporary folder, so it also
 * covers sharing, path handling and faults passed up to the scene. Expected messages carry a JSON
 * pointer, so the array positions in the template matter.
 */
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataLibrary.h"
#include "tests/engine/anim/AnimTestSupport.h"

using namespace animtest;
namespace fs = std::filesystem;

namespace {

// Replaces the first match only. `what` must occur in the text: otherwise find gives npos and
// std::string::replace throws std::out_of_range.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    text.replace(text.find(what), what.size(), with);
    return text;
}

// A sound controller with one slot (STATE, TRANSITION, PARAM) for each fault to plant.
const char* kTemplate = R"({
  "parameters": [{"name": "Forward", "type": "float"}, {"name": "Hit", "type": "trigger"} PARAM],
  "clips": {"Walk": {"length": 1}},
  "layers": [{"name": "Base", "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "Walk"} STATE],
    "transitions": [{"from": "Idle", "to": "Idle", "conditions": [{"trigger": "Hit"}]} TRANSITION]}]
})";

// Parses under a fixed file name, the one that the expected messages begin with. Each call also
// checks that a null controller and a failed context go together, so a fault cannot come with a
// usable controller, nor a null one without a reported error.
std::vector<std::string> Errors(const std::string& json) {
    engine::LoadContext ctx("animators/test.json", nullptr);
    auto controller = engine::AnimatorController::ParseText(json, ctx);
    EXPECT_EQ(controller == nullptr, !ctx.ok());
    return ctx.errors();
}

// Matches substrings, so a case may leave out the file name or the end of a message, and other
// errors beside the expected one do no harm.
bool Has(const std::vector<std::string>& errors, const std::string& fragment) {
    for (const auto& e : errors)
        if (e.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(AnimatorController, ASoundControllerHasNoFaults) {
    // The search is case-sensitive, so the slot words do not hit keys such as "states" or
    // "transitions".
    auto plain = Replace(Replace(Replace(kTemplate, "PARAM", ""), "STATE", ""), "TRANSITION", "");
    EXPECT_TRUE(Errors(plain).empty());
}

// Planted entries follow the template's own, which gives their index: the template has one
// transition, so a planted one is /transitions/1, and two parameters, so a planted one is
// /parameters/2.
TEST(AnimatorController, FaultsNameFileAndPointer) {
    struct Case {
        const char* slot;
        const char* plant;
        const char* expected;
    };
    // Some faults lie deeper than the planted entry: thresholds 1 then 0 fail at motions/1, the
    // one that does not rise, and an event at 2 s fails in a clip 1 s long.
    const Case cases[] = {
        {"TRANSITION", R"(, {"from": "Idle", "to": "Run", "exitTime": 1})",
         "animators/test.json: /layers/0/transitions/1/to: no state named \"Run\""},
        {"TRANSITION", R"(, {"from": "Swim", "to": "Idle", "exitTime": 1})",
         "animators/test.json: /layers/0/transitions/1/from: no state named \"Swim\""},
        {"STATE", R"(, {"name": "Run", "clip": "Sprint"})",
         "animators/test.json: /layers/0/states/1/clip: no clip named \"Sprint\""},
        {"STATE", R"(, {"name": "Run", "clip": "Walk", "speedParameter": "Pace"})",
         "animators/test.json: /layers/0/states/1/speedParameter: no float parameter named \"Pace\""},
        {"STATE", R"(, {"name": "Run", "blend": {"parameter": "Hit", "motions": [{"threshold": 0, "clip": "Walk"}]}})",
         "animators/test.json: /layers/0/states/1/blend/parameter: parameter \"Hit\" is a trigger, not a float"},
        {"STATE", R"(, {"name": "Run", "blend": {"parameter": "Forward", "motions": [{"threshold": 1, "clip": "Walk"}, {"threshold": 0, "clip": "Walk"}]}})",
         "/layers/0/states/1/blend/motions/1/threshold: thresholds must rise"},
        {"STATE", R"(, {"name": "Run", "clip": {"length": 1, "events": [{"time": 2, "function": "Step"}]}})",
         "/layers/0/states/1/clip/events/0/time: must lie within the clip"},
        {"STATE", R"(, {"name": "Idle"})", "/layers/0/states/1/name: a second state named \"Idle\""},
        {"STATE", R"(, {"name": "Run", "colour": "red"})", "/layers/0/states/1/colour: unknown field"},
        {"TRANSITION", R"(, {"from": "Idle", "to": "Idle", "conditions": [{"bool": "Grounded"}]})",
         "animators/test.json: /layers/0/transitions/1/conditions/0/bool: no bool parameter named \"Grounded\""},
        {"TRANSITION", R"(, {"from": "Idle", "to": "Idle", "conditions": [{"float": "Forward"}]})",
         "/layers/0/transitions/1/conditions/0: a float condition needs exactly one of"},
        {"TRANSITION", R"(, {"from": "Idle", "to": "Idle"})",
         "/layers/0/transitions/1: a transition needs conditions or an exit time"},
        {"PARAM", R"(, {"name": "Forward", "type": "bool"})", "/parameters/2/name: a second parameter named \"Forward\""},
        {"PARAM", R"(, {"name": "Jump", "type": "vector"})", "/parameters/2/type: unknown parameter type \"vector\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plant);
        std::string json = kTemplate;
        // The slots a case does not use must be emptied too, as a leftover word would make the
        // JSON invalid and hide the planted fault. One side of the comparison is a std::string
        // because == on two char pointers compares addresses.
        for (const char* slot : {"PARAM", "STATE", "TRANSITION"}) json = Replace(json, slot, slot == std::string(c.slot) ? c.plant : "");
        auto errors = Errors(json);
        // The emptiness check comes first because front() on an empty vector is undefined.
        EXPECT_TRUE(Has(errors, c.expected)) << (errors.empty() ? "no errors" : errors.front());
    }

    // These two do not fit the template, which fixes its default state. Text cut off in the middle
    // has no place to point to, so its message follows the file name directly.
    EXPECT_TRUE(Has(Errors(R"({"layers": [{"name": "Base", "defaultState": "Walk", "states": [{"name": "Idle"}]}]})"),
                    "animators/test.json: /layers/0/defaultState: no state named \"Walk\""));
    EXPECT_TRUE(Has(Errors(R"({"layers": [)"), "animators/test.json: is not valid JSON"));
}

TEST(AnimatorController, TheSceneFieldLoadsFilesOnceAndFailsOnFaults) {
    // The process id keeps test programs that run at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("hordehaul-anim-" + std::to_string(::getpid()));
    fs::create_directories(dir / "animators");
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(dir / "animators/good.json") << R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})";
    std::ofstream(dir / "animators/bad.json") << R"({"layers": [{"name": "Base", "defaultState": "Run", "states": [{"name": "Idle"}]}]})";

    engine::WorldOptions options;
    options.dataDir = dir.string();
    engine::World world(options);
    const engine::TypeSchema* schema = engine::ComponentRegistry::Instance().FindByName("Animator");
    // Must stop the test on failure, since the lambda below dereferences the schema.
    ASSERT_NE(schema, nullptr);
    // A fresh context for each read keeps errors of one read out of the next, while world.data()
    // stays the same, which is what lets two reads share a parsed file.
    auto read = [&](const std::string& fields, engine::Animator& into) {
        engine::LoadContext ctx("scenes/level.json", world.data());
        schema->ReadAll(&into, nlohmann::json::parse(fields), ctx, "/objects/0/components/1");
        return ctx.errors();
    };

    engine::Animator first, second;
    EXPECT_TRUE(read(R"({"controller": "animators/good.json", "speed": 0.5})", first).empty());
    EXPECT_TRUE(read(R"({"controller": "animators/good.json"})", second).empty());
    EXPECT_EQ(&first.controller(), &second.controller());  // parsed once, shared
    // Exact comparison works because 0.5 has an exact float form.
    EXPECT_EQ(first.speed(), 0.5f);
    EXPECT_EQ(first.layerCount(), 1);

    engine::Animator third;
    auto errors = read(R"({"controller": "animators/bad.json"})", third);
    // One fault is reported at two places: inside the controller file by its own pointer, and at
    // the scene field that refers to it.
    EXPECT_TRUE(Has(errors, "animators/bad.json: /layers/0/defaultState: no state named \"Run\""));
    EXPECT_TRUE(Has(errors, "scenes/level.json: /objects/0/components/1/controller:"));
    EXPECT_TRUE(Has(read(R"({"controller": "animators/none.json"})", third), "/objects/0/components/1/controller"));
    // A path that climbs out of the data folder has to be reported on the field, as a missing file
    // is.
    EXPECT_TRUE(Has(read(R"({"controller": "../secret.json"})", third), "/objects/0/components/1/controller"));
    EXPECT_TRUE(Has(read(R"({"speed": -1})", third), "/objects/0/components/1/speed: must not be negative"));
    fs::remove_all(dir);
}
