/*
 * Builds small place descriptions through the real data loader and checks that a sound one loads
 * without a fault while a broken one yields exactly one fault naming the file and the JSON
 * pointer. Each table row goes through Faults, which makes its own world and load context, so no
 * fault carries over from one row to the next. The fixed file name and the pointer prefix given
 * there reappear at the head of the expected texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/DataLibrary.h"
#include "engine/data/LoadContext.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "game/GameComponents.h"

using nlohmann::json;

namespace {

/// The faults of one level object built from `description`, as a level file places it.
std::vector<std::string> Faults(const json& description) {
    engine::WorldOptions options;
    options.dataDir = HORDEHAUL_SOURCE_DATA_DIR;
    options.registerGameComponents = RegisterGameComponents;
    engine::World world(options);
    engine::LoadContext ctx("scenes/level9.json", world.data());
    // The tree was never added to a scene, so no scene frees it; it has to be deleted here, while
    // the world is still alive.
    if (engine::GameObject* root = world.data()->BuildObjectTree(description, ctx, "/objects/4", false))
        engine::GameObject::DeleteDetached(root);
    return ctx.errors();
}

json Zone(json components) { return {{"name", "Zone"}, {"components", std::move(components)}}; }
json Trigger() { return {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 1.5}}; }

TEST(PlaceData, APlaceWithoutItsZoneOrAZoneWithoutItsPartsIsNamedByFileAndPointer) {
    const json placeZone = {{"type", "PlaceCollision"}, {"_targetUiPanelType", "PlaceCraftPanel"}};
    // The target is named by its path from the root object. The sound seller therefore needs a
    // child called Target, and the faulty row leaves the whole field out.
    const json sellZone = {{"type", "SellPlaceCollision"}, {"_targetTransform", "Seller/Target"}};
    struct Case {
        const char* what;
        json description;
        std::string fault;  // empty: sound
    };
    // Pointers count from zero under /objects/4. In the row without a target, children/1 is the
    // sell zone after the place's own zone, and components/1 is the sell component after its
    // trigger.
    const std::vector<Case> cases = {
        {"a place with its zone below it", {{"name", "Craft"}, {"components", {{{"type", "PlaceCraft"}}}}, {"children", {Zone({Trigger(), placeZone})}}}, ""},
        {"a place with no zone", {{"name", "Craft"}, {"components", {{{"type", "PlaceCraft"}}}}},
         "scenes/level9.json: /objects/4/components/0: a place needs its zone"},
        {"a zone with no trigger", {{"name", "Craft"}, {"components", {{{"type", "PlaceCraft"}}}}, {"children", {Zone({placeZone})}}},
         "scenes/level9.json: /objects/4/children/0/components/0: a place's zone needs a trigger collider"},
        {"a seller with its sell zone and target",
         {{"name", "Seller"}, {"components", {{{"type", "PlaceSeller"}}}},
          {"children", {Zone({Trigger(), placeZone}), Zone({Trigger(), sellZone}), {{"name", "Target"}}}}},
         ""},
        {"a sell zone without a target",
         {{"name", "Seller"}, {"components", {{{"type", "PlaceSeller"}}}},
          {"children", {Zone({Trigger(), placeZone}), Zone({Trigger(), {{"type", "SellPlaceCollision"}}})}}},
         "scenes/level9.json: /objects/4/children/1/components/1/_targetTransform: is required"},
        {"a sell zone with no trigger",
         {{"name", "Seller"}, {"components", {{{"type", "PlaceSeller"}}}},
          {"children", {Zone({Trigger(), placeZone}), Zone({sellZone}), {{"name", "Target"}}}}},
         "scenes/level9.json: /objects/4/children/1/components/0: a sell zone needs a trigger collider"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> faults = Faults(c.description);
        if (c.fault.empty()) {
            // The streamed text is evaluated only when the expectation fails, so front() is not
            // reached on an empty list.
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "accepted" : faults.back());
            // rfind with position 0 can match only at the start, so the row fixes file, pointer
            // and opening words while the message may go on after them.
            EXPECT_EQ(faults[0].rfind(c.fault, 0), 0u) << faults[0];
        }
    }
}

}  // namespace
