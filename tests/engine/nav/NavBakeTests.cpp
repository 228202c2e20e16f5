/*
 * Checks the bake that turns surfaces and obstacles into a navigation mesh: when it runs, which
 * scenes feed it, what it cuts out, and how it reports failure. The fixture tests build a level
 * with the builders, bake it by hand and then probe the mesh through agents or point queries. One
 * test bakes nothing and only feeds JSON to the component schemas, and the last boots a world from
 * files on disk, so that loading itself has to do the bake.
 */
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "NavFixture.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/LoadContext.h"
#include "engine/scene/GameObject.h"

namespace navtest {
namespace {

class NavBakeTest : public NavFixture {};

TEST_F(NavBakeTest, ASceneWithoutSurfacesOrAgentsNeedsNoMeshAndSaysNothing) {
    engine::LogCapture log;
    GameObject::Create("Lamp");
    Bake();
    EXPECT_FALSE(world.nav().hasMesh());
    EXPECT_TRUE(log.Lines().empty());
}

struct FailCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; each
    // gets the running test as its argument.
    void (*build)(NavFixture& f);
    const char* reason;  // a fragment of the logged error
};

// The builders are protected in NavFixture, so a lambda holding only a NavFixture& could not call
// them. The cast down to this class is valid because the running test derives from it.
class NavBakeFailure : public NavBakeTest {
public:
    // The fixture's builders, open to the table below.
    using NavFixture::AddBox;
    using NavFixture::AddGround;
};

TEST_F(NavBakeFailure, ReportsWhyAndLeavesAgentsStill) {
    const FailCase cases[] = {
        {"no surface", [](NavFixture&) {}, "gather: no NavMeshSurface"},
        {"flat surface", [](NavFixture& f) { static_cast<NavBakeFailure&>(f).AddGround({0, 0, 20}); },
         "surface 'Ground' is left out"},
        {"bad cell size",
         [](NavFixture& f) {
             auto* s = static_cast<NavBakeFailure&>(f).AddGround({20, 0, 20});
             engine::NavBakeSettings b;
             // A cell size of zero is refused at the settings step, before any grid is sized from
             // it.
             b.cellSize = 0.0f;
             s->SetBakeSettings(b);
         },
         "bake failed at settings: cellSize must be above 0"},
        {"all carved away",
         [](NavFixture& f) {
             auto& self = static_cast<NavBakeFailure&>(f);
             self.AddGround({10, 0, 10});
             // The box covers x and z from -6 to 6 and y from -0.5 to 2.5, so it swallows the
             // whole 10 by 10 ground.
             self.AddBox({12, 3, 12}, {0, 1, 0});
         },
         "bake failed at poly mesh: nothing walkable is left"},
        {"too fine a grid",
         [](NavFixture& f) {
             auto* s = static_cast<NavBakeFailure&>(f).AddGround({5000, 0, 5000});
             engine::NavBakeSettings b;
             // 5000 / 0.1 gives 50,000 cells a side, or 2.5 billion in all.
             b.cellSize = 0.1f;
             s->SetBakeSettings(b);
         },
         "bake failed at grid"},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh level in the same world.
        for (GameObject* root : std::vector<GameObject*>(world.scenes().activeScene().roots())) engine::Destroy(root);
        // Lets the destroyed roots go before the next case builds, so that no old ground ends up
        // in its bake.
        world.RunFrames(1);
        c.build(*this);
        // The agent is what makes a missing mesh an error: with neither surface nor agent the bake
        // stays silent, and the "no surface" case would log nothing.
        NavMeshAgent* agent = AddAgent({1, 0, 1});

        // Opened anew for each case, so the count of agent warnings below covers this case alone.
        engine::LogCapture log;
        Bake();
        EXPECT_FALSE(world.nav().hasMesh());
        EXPECT_TRUE(log.Contains("navigation: scene 'Untitled'")) << world.nav().lastBakeError();
        EXPECT_TRUE(log.Contains(c.reason)) << world.nav().lastBakeError();

        EXPECT_FALSE(agent->Move({1, 0, 0}));
        // The second move fails as well but must not log again, which is why the count below is 1
        // and not 2.
        EXPECT_FALSE(agent->Move({1, 0, 0}));
        EXPECT_EQ(agent->transform().position(), glm::vec3(1, 0, 1));
        EXPECT_EQ(log.Count("NavMeshAgent on 'Zombie' does not move"), 1);
        EXPECT_FALSE(agent->isOnNavMesh());
    }
}

TEST_F(NavBakeTest, BakesFromTheActiveAndPersistentScenes) {
    NavMeshSurface* ground = AddGround({20, 0, 20});
    // Moves the first ground out of the active scene, so the two grounds now lie in different
    // scenes.
    engine::DontDestroyOnLoad(&ground->gameObject());
    NavMeshAgent* agent = AddAgent({0, 0, 0});
    AddGround({10, 0, 10}, {15, 0, 0});  // joins the first along x = 10
    Bake();
    ASSERT_TRUE(world.nav().hasMesh()) << world.nav().lastBakeError();
    agent->Move({30, 0, 0});
    // The grounds span x from -10 to 10 and from 10 to 20. With only the first one baked the agent
    // would stop short of x = 10; with both it stops about its radius before 20.
    EXPECT_GT(agent->transform().position().x, 19.0f);
}

TEST_F(NavBakeTest, DesignerFieldsAreReadAndChecked) {
    const engine::TypeSchema* surface = engine::ComponentRegistry::Instance().FindByName("NavMeshSurface");
    const engine::TypeSchema* obstacle = engine::ComponentRegistry::Instance().FindByName("NavMeshObstacle");
    ASSERT_TRUE(surface && obstacle && engine::ComponentRegistry::Instance().FindByName("NavMeshAgent"));

    struct Case {
        const engine::TypeSchema* schema;
        const char* json;
        const char* error;  // empty: reads cleanly
    };
    const Case cases[] = {
        {surface, R"({"size": [30, 1, 40], "center": [0, -0.5, 0], "agentRadius": 0.4, "cellSize": 0.25})", ""},
        {surface, R"({"size": [30, 0, 0]})", "/c/size: x and z must be above 0"},
        {surface, R"({"maxSlope": 90})", "maxSlope must be at least 0 and below 90 degrees"},
        {surface, R"({"cellSize": "big"})", "/c/cellSize"},
        {obstacle, R"({"shape": "Cylinder", "radius": 1, "height": 2})", ""},
        {obstacle, R"({"shape": "Sphere"})", "unknown value \"Sphere\" (one of: Box, Cylinder)"},
        {obstacle, R"({"size": [1, -1, 1]})", "/c/size: must not have a negative side"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        engine::LoadContext ctx("level.json", nullptr);
        auto component = c.schema->createComponent();
        // "/c" is the path of the component in the document, and a field's name is added to it,
        // hence "/c/size" in the expected errors.
        c.schema->ReadAll(component.get(), nlohmann::json::parse(c.json), ctx, "/c");
        if (*c.error == 0) {
            EXPECT_TRUE(ctx.ok()) << (ctx.errors().empty() ? "" : ctx.errors()[0]);
        } else {
            // Has to be an ASSERT, since the lines below read the first error and there would be
            // none to read.
            ASSERT_FALSE(ctx.ok());
            EXPECT_NE(ctx.errors()[0].find(c.error), std::string::npos) << ctx.errors()[0];
            EXPECT_NE(ctx.errors()[0].find("level.json"), std::string::npos) << ctx.errors()[0];
        }
    }
}

TEST_F(NavBakeTest, CylinderObstaclesAreCutOut) {
    AddGround({20, 0, 20});
    GameObject* barrel = GameObject::Create("Barrel");
    barrel->transform().SetPosition({0, 1, 0});
    auto* o = barrel->AddComponent<NavMeshObstacle>();
    o->SetShape(engine::NavObstacleShape::Cylinder);
    o->SetRadius(1.5f);
    o->SetHeight(2.0f);
    Bake();
    glm::vec3 out;
    // The sample point is inside the barrel, so the answer is the nearest point on the rim of the
    // hole: the barrel's 1.5 plus the agent radius of 0.5, about 2 from the centre.
    ASSERT_TRUE(world.nav().SamplePosition({0.3f, 0, 0.3f}, 3.0f, out));
    EXPECT_NEAR(glm::length(glm::vec2(out.x, out.z)), 1.5f + 0.5f, 0.25f);
}


TEST(NavSceneLoad, ALoadedSceneIsBakedBeforeItsFirstFrame) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("hh_nav_" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "build.json") << R"({"scenes": ["scenes/yard.json"]})";
    std::ofstream(dir / "scenes/yard.json") << R"({"objects": [
        {"name": "Ground", "position": [0, 0.5, 0], "components": [
            {"type": "NavMeshSurface", "size": [20, 1, 20], "center": [0, -0.5, 0], "agentRadius": 0.3}]},
        {"name": "Crate", "position": [0, 1, 0], "rotation": [0, 45, 0], "components": [
            {"type": "NavMeshObstacle", "size": [2, 2, 2]}]},
        {"name": "Zombie", "position": [0, 0, -6], "components": [{"type": "NavMeshAgent", "baseOffset": 0.1}]}
    ]})";
    {
        engine::WorldOptions options;
        options.dataDir = dir.string();
        // Lives in an inner block so that the world is gone before its data directory is removed.
        engine::World world(options);
        std::string error;
        ASSERT_TRUE(world.Boot(error)) << error;
        ASSERT_TRUE(world.nav().hasMesh()) << world.nav().lastBakeError();
        EXPECT_FLOAT_EQ(world.nav().settings().agentRadius, 0.3f);
        auto* agent = engine::FindObjectOfType<NavMeshAgent>();
        ASSERT_NE(agent, nullptr);
        // Straight at the turned crate's corner: the agent is deflected along a face
        // and round it, always a margin away, on the ground box's top face.
        const engine::Transform& crate = engine::FindGameObject("Crate")->transform();
        for (int i = 0; i < 120; ++i) {
            agent->Move({0, 0, 0.1f});
            const glm::vec3 local = crate.InverseTransformPoint(agent->transform().position());
            // In the crate's own axes its footprint is the square from -1 to 1, whatever its turn.
            // A local point (1.3, 0.4) leaves (0.3, 0), so it is 0.3 outside; a point within the
            // footprint gives 0.
            const glm::vec2 outside = glm::max(glm::abs(glm::vec2(local.x, local.z)) - glm::vec2(1.0f), glm::vec2(0.0f));
            ASSERT_GT(glm::length(outside), 0.3f - 0.2f) << "step " << i;
        }
        const glm::vec3 p = agent->transform().position();
        // The turned crate's far corner is at z = 1.41, so passing 1.5 means the agent got round
        // it.
        EXPECT_GT(p.z, 1.5f);
        // The ground box is 1 high and centred at 0.5 - 0.5 = 0, so its top is at 0.5; the base
        // offset adds 0.1.
        EXPECT_NEAR(p.y, 0.6f, 0.01f);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace navtest
