/*
 * Loads small JSON scenes through the world's scene manager and checks what MeshRenderer and Light
 * make of their fields. The fixture writes a data folder, hooks a DataLibrary in as the scene
 * builder and wraps each test's objects into a scene file. From there a test either finds the
 * built objects by name and reads their components, or expects the load to fail with a precise
 * error path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/DataLibrary.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneManager.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

/// A throwaway data folder holding one material asset; scenes are written per test.
class RenderData : public ::testing::Test {
protected:
    // The test's name is part of the path, so tests run at the same time in separate processes do
    // not delete each other's files.
    static fs::path TempDir() {
        return fs::temp_directory_path() /
               ("hh-render-data-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void SetUp() override {
        // Clears what an interrupted run may have left, since TearDown would not have run then.
        fs::remove_all(dir);
        Write("settings/materials/skin.json", R"({"type": "Material", "color": [0.2, 0.6, 0.2], "emission": [0.1, 0, 0]})");
        // The scene manager is given a callback that builds scenes with this fixture's library. It
        // has to be in place before the first Load.
        world.scenes().SetBuilder([this](const std::string& p, std::vector<GameObject*>& r, std::string& e) {
            return library.BuildScene(p, r, e);
        });
    }
    void TearDown() override { fs::remove_all(dir); }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything reads it.
        std::ofstream(dir / rel) << text;
    }
    // Takes the comma-separated objects without their enclosing array and overwrites the same
    // scene file on each call. On false, the reason is in lastLoadError().
    bool Load(const std::string& objects) {
        Write("scenes/s.json", R"({"objects": [)" + objects + "]}");
        return world.scenes().LoadScenePathNow("scenes/s.json");
    }

    // Declared before the library, whose initialiser reads it; members are built in this order.
    fs::path dir = TempDir();
    World world;
    DataLibrary library{dir.string()};
};

TEST_F(RenderData, ARendererReadsShapeSlotsAndSharedMaterials) {
    ASSERT_TRUE(Load(R"(
        {"name": "Zombie", "components": [{"type": "MeshRenderer", "mesh": "Capsule", "castShadows": false, "drawnSlot": 1,
          "materials": ["settings/materials/skin.json", {"color": [1, 0, 0, 0.5]}, null]}]},
        {"name": "Other", "components": [{"type": "MeshRenderer", "materials": ["settings/materials/skin.json"], "enabled": false}]},
        {"name": "Sun", "rotation": [90, 0, 0], "components": [{"type": "Light", "color": [1, 0.5, 0.25], "intensity": 2,
          "ambientColor": [0.1, 0.2, 0.3], "shadowStrength": 0.5, "shadowDistance": 25}]})"))
        << world.scenes().lastLoadError();

    const MeshRenderer* zombie = FindGameObject("Zombie")->GetComponent<MeshRenderer>();
    EXPECT_EQ(zombie->mesh(), PrimitiveMesh::Capsule);
    EXPECT_FALSE(zombie->castShadows());
    // The null entry counts as a slot, so later slots keep their index. The size is asserted
    // because the lines below index into the list.
    ASSERT_EQ(zombie->materials().size(), 3u);
    EXPECT_EQ(zombie->materials()[0]->color, glm::vec4(0.2f, 0.6f, 0.2f, 1.0f)) << "an [r, g, b] colour is opaque";
    EXPECT_EQ(zombie->materials()[0]->emission, glm::vec3(0.1f, 0, 0));
    // drawnSlot 1 picks the second entry, the inline material, and not the first one in the list.
    EXPECT_EQ(zombie->drawnMaterial().color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(zombie->materials()[2], nullptr);

    const MeshRenderer* other = FindGameObject("Other")->GetComponent<MeshRenderer>();
    EXPECT_EQ(other->mesh(), PrimitiveMesh::Cube) << "the default shape";
    EXPECT_TRUE(other->castShadows());
    EXPECT_FALSE(other->enabled());
    // Compares pointers, not colours: both objects must hold the very same material.
    EXPECT_EQ(other->material(), zombie->materials()[0]) << "a material asset is shared";
    // A disabled renderer must be absent from the list of enabled ones.
    EXPECT_EQ(std::count(MeshRenderer::enabledRenderers().begin(), MeshRenderer::enabledRenderers().end(), other), 0);

    const Light* sun = Light::main();
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->color(), glm::vec3(1, 0.5f, 0.25f));
    EXPECT_EQ(sun->intensity(), 2.0f);
    EXPECT_EQ(sun->ambientColor(), glm::vec3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(sun->shadowDistance(), 25.0f);
    EXPECT_NEAR(sun->direction().y, -1.0f, 1e-5f) << "pitched 90 degrees, it shines straight down";
}

TEST_F(RenderData, AShapeAtAPoseWithinItsObjectDrawsWhereAChildObjectWouldHave) {
    // The same limb twice under a turned, moved rig: once as a child object of its own,
    // once packed into the limb as the shape's pose.
    const char* limb = R"("position": [-0.44, 1.42, 0], "rotation": [-80, 10, 5])";
    ASSERT_TRUE(Load(std::string(R"({"name": "Rig", "position": [3, 1, -2], "rotation": [0, 40, 0], "children": [
        {"name": "Arm", )") + limb + R"(, "children": [
          {"name": "ArmMesh", "position": [0, -0.32, 0.1], "rotation": [0, 0, 30], "scale": [0.17, 0.32, 0.17],
           "components": [{"type": "MeshRenderer", "mesh": "Capsule"}]}]},
        {"name": "Packed", )" + limb + R"(, "components": [{"type": "MeshRenderer", "mesh": "Capsule",
           "meshPosition": [0, -0.32, 0.1], "meshRotation": [0, 0, 30], "meshScale": [0.17, 0.32, 0.17]}]}]})"))
        << world.scenes().lastLoadError();
    const MeshRenderer* child = FindGameObject("ArmMesh")->GetComponent<MeshRenderer>();
    const MeshRenderer* packed = FindGameObject("Packed")->GetComponent<MeshRenderer>();
    // The child reaches its matrix through rig, arm and its own transform; the packed limb goes
    // through rig and limb and then applies meshPosition, meshRotation and meshScale. The uneven
    // scale and the turns on several axes make a wrong order of multiplication show.
    const glm::mat4 expected = child->localToWorldMatrix(), actual = packed->localToWorldMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(actual[c][r], expected[c][r], 1e-5f) << "column " << c << ", row " << r;
    EXPECT_EQ(packed->meshScale(), glm::vec3(0.17f, 0.32f, 0.17f));
}

TEST_F(RenderData, BadRendererDataNamesTheFieldAndLoadsNothing) {
    struct Case {
        const char* component;
        const char* expected;
    };
    // The expected text is searched for within the error, so an entry may give just the path.
    // Indices in the path count from 0: /objects/0/components/0 is the first component of the
    // first object.
    const Case cases[] = {
        {R"({"type": "MeshRenderer", "mesh": "Cub"})",
         "/objects/0/components/0/mesh: unknown mesh \"Cub\" (one of: Cube, Sphere, Capsule, Cylinder, Plane, Cone)"},
        {R"({"type": "MeshRenderer", "mesh": 3})", "/objects/0/components/0/mesh: expected a mesh name"},
        {R"({"type": "MeshRenderer", "materials": ["settings/materials/none.json"]})", "settings/materials/none.json"},
        {R"({"type": "MeshRenderer", "materials": [{"colour": [1, 1, 1]}]})",
         "/objects/0/components/0/materials/0/colour: unknown field of Material"},
        {R"({"type": "MeshRenderer", "materials": [{"color": [1, 1]}]})", "/objects/0/components/0/materials/0/color"},
        {R"({"type": "MeshRenderer", "materials": [7]})", "/objects/0/components/0/materials/0"},
        {R"({"type": "MeshRenderer", "drawnSlot": -1})", "/objects/0/components/0/drawnSlot: must not be negative"},
        {R"({"type": "MeshRenderer", "meshScale": [1, 1]})", "/objects/0/components/0/meshScale"},
        {R"({"type": "MeshRenderer", "meshRotation": "up"})", "/objects/0/components/0/meshRotation"},
        {R"({"type": "Light", "shadowStrength": 2})", "/objects/0/components/0/shadowStrength: must be between 0 and 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        EXPECT_FALSE(Load(std::string(R"({"name": "Broken", "components": [)") + c.component + "]}"));
        EXPECT_NE(world.scenes().lastLoadError().find(c.expected), std::string::npos) << world.scenes().lastLoadError();
        // A failed load must not leave a half-built object in the scene, even though the object
        // itself was well formed and just its component was bad.
        EXPECT_EQ(FindGameObject("Broken"), nullptr);
    }
}

}  // namespace
