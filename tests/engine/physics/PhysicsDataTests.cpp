/*
 * Feeds JSON text to the physics components, the layer mask field and the world's physics
 * settings, and checks both the values that arrive and the wording of the faults. ReadComponent
 * finds a type in the shared registry, builds one instance and fills it, handing back the
 * component together with the errors. The table tests go through that helper, while the last test
 * calls Configure directly. A World must exist before a lookup of an engine type, since
 * constructing it registers those types.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/LoadContext.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/data/Schema.h"
#include "engine/physics/LayerMaskField.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/World.h"
#include "engine/scene/Component.h"

using namespace engine;

namespace {

// The errors are a copy, because the LoadContext that collected them ends with ReadComponent. The
// component is null when the type name was not found.
struct Read {
    std::vector<std::string> errors;
    std::unique_ptr<Component> component;
};

// An unknown type records a failure and returns an empty Read instead of stopping the caller's
// test. The fields must be well-formed JSON, since parse throws on anything else.
Read ReadComponent(const char* type, const char* fields) {
    const TypeSchema* schema = ComponentRegistry::Instance().FindByName(type);
    EXPECT_NE(schema, nullptr) << type;
    Read r;
    if (!schema) return r;
    r.component = schema->createComponent();
    // The file name given here and the path given to ReadAll become the front of each message, as
    // in "scenes/level.json: /objects/2/components/0/size: ...".
    LoadContext ctx("scenes/level.json", nullptr);
    schema->ReadAll(r.component.get(), nlohmann::json::parse(fields), ctx, "/objects/2/components/0");
    r.errors = ctx.errors();
    return r;
}

TEST(PhysicsData, DesignerFieldsAreReadAndBadSizesNamed) {
    World world;  // registers the engine's components
    struct Case {
        // A faulty row must produce exactly one error. The misspelt "mas" row matters because a
        // skipped typo would leave the default mass in place with no hint to the designer.
        const char* type;
        const char* fields;
        const char* error;  // "" when the data is sound
    } const cases[] = {
        {"BoxCollider", R"({"size": [1, 2, 3], "center": [0, 1, 0], "isTrigger": true})", ""},
        {"BoxCollider", R"({"size": [1, 0, 3]})", "scenes/level.json: /objects/2/components/0/size: every side must be greater than 0"},
        {"SphereCollider", R"({"radius": -1})", "/objects/2/components/0/radius: must be greater than 0"},
        {"CapsuleCollider", R"({"radius": 0.3, "height": 0})", "/components/0/height: must be greater than 0"},
        {"CapsuleCollider", R"({"direction": 3})", "/components/0/direction: expected the axis 0 (X), 1 (Y) or 2 (Z)"},
        {"Rigidbody", R"({"mass": 2, "isKinematic": true, "useGravity": false, "freezeRotation": true})", ""},
        {"Rigidbody", R"({"mass": -1})", "/components/0/mass: must not be negative"},
        {"Rigidbody", R"({"mas": 1})", "/components/0/mas: unknown field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Read r = ReadComponent(c.type, c.fields);
        if (!*c.error) {
            EXPECT_TRUE(r.errors.empty()) << testing::PrintToString(r.errors);
        } else {
            // Stops the test here, as errors[0] below would read past the end of an empty list.
            ASSERT_EQ(r.errors.size(), 1u) << testing::PrintToString(r.errors);
            // Matched as a substring, so a row may leave out the file name and the start of the
            // path.
            EXPECT_NE(r.errors[0].find(c.error), std::string::npos) << r.errors[0];
        }
    }
    // The table looks only at errors. These two reads check that the values really reach the
    // component.
    Read box = ReadComponent("BoxCollider", R"({"size": [1, 2, 3], "isTrigger": true})");
    auto* b = dynamic_cast<BoxCollider*>(box.component.get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->size(), glm::vec3(1, 2, 3));
    EXPECT_TRUE(b->isTrigger());
    Read body = ReadComponent("Rigidbody", R"({"mass": 2, "freezeRotation": true, "isKinematic": true})");
    auto* rb = dynamic_cast<Rigidbody*>(body.component.get());
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->mass(), 2.0f);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_TRUE(rb->useGravity()) << "on unless the data says otherwise";
}

// The smallest component that has a mask, so the mask reader is exercised through the same schema
// path as real components.
struct MaskProbe : Component {
    LayerMask mask;
};

TEST(PhysicsData, LayerMaskFieldsTakeNumbersNamesOrLists) {
    World world;
    // The registry is one shared instance that outlives the test, so the flag keeps a repeated run
    // in the same process from registering the type twice.
    static bool registered = false;
    if (!registered) RegisterComponent<MaskProbe>("PhysicsMaskProbe").Field("mask", &MaskProbe::mask);
    registered = true;
    std::string error;
    // Must come before the rows that use names. A layer's number is its place in the list: Player
    // is 1 and Zombie is 2, so "Zombie" reads as 1 << 2 = 4 and the pair as 2 | 4 = 6.
    ASSERT_TRUE(world.physics().Configure(nlohmann::json::parse(R"({"layers": ["Default", "Player", "Zombie"]})"), error));
    struct Case {
        const char* fields;
        // Compared only on rows without an error; the 0 on the faulty rows is never looked at.
        uint32_t bits;
        const char* error;
    } const cases[] = {
        {R"({"mask": 5})", 5u, ""},
        {R"({"mask": "Zombie"})", 4u, ""},
        {R"({"mask": ["Player", "Zombie"]})", 6u, ""},
        {R"({"mask": ["Player", "Ghost"]})", 0u, "/components/0/mask/1: unknown layer \"Ghost\""},
        {R"({"mask": true})", 0u, "/components/0/mask: expected a layer mask"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Read r = ReadComponent("PhysicsMaskProbe", c.fields);
        if (*c.error) {
            ASSERT_EQ(r.errors.size(), 1u) << testing::PrintToString(r.errors);
            EXPECT_NE(r.errors[0].find(c.error), std::string::npos) << r.errors[0];
        } else {
            EXPECT_TRUE(r.errors.empty()) << testing::PrintToString(r.errors);
            EXPECT_EQ(static_cast<MaskProbe*>(r.component.get())->mask.value, c.bits);
        }
    }
}

// One call must report all six faults, not stop at the first. Paths count from 0, so layers/2 is
// the second "Player" and ignore/0/1 is the "Ghost" in the first pair.
TEST(PhysicsData, ConfigureNamesEveryFaultAndAppliesNothing) {
    World world;
    std::string error;
    EXPECT_FALSE(world.physics().Configure(nlohmann::json::parse(R"({
        "layers": ["Default", "Player", "Player", 4],
        "ignore": [["Player", "Ghost"], ["Player"]],
        "gravity": [0, "down", 0],
        "graviti": 1
    })"), error));
    for (const char* fault : {"build.json: /physics/layers/2: layer name \"Player\" is used twice",
                              "build.json: /physics/layers/3: expected a layer name",
                              "build.json: /physics/ignore/0/1: unknown layer \"Ghost\"",
                              "build.json: /physics/ignore/1: expected a pair",
                              "build.json: /physics/gravity: expected [x, y, z]",
                              "build.json: /physics/graviti: unknown field"})
        EXPECT_NE(error.find(fault), std::string::npos) << fault << "\nin:\n" << error;
    // "Player" at index 1 was valid by itself, yet it is not there afterwards: a single fault
    // rejects the whole section, and gravity stays at its default.
    EXPECT_EQ(world.physics().layers().Find("Player"), -1);
    EXPECT_EQ(world.physics().gravity(), glm::vec3(0, -9.81f, 0));
}

}  // namespace
