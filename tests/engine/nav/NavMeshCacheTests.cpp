#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "NavFixture.h"

namespace navtest {
namespace {

namespace fs = std::filesystem;

// A level: ground with a crate in the middle, so paths across it bend round the crate.
struct Level {
    NavMeshSurface* ground = nullptr;
    NavMeshObstacle* crate = nullptr;
};

class NavMeshCacheTest : public NavFixture {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("hh-navcache-" + std::to_string(getpid()));
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    Level Build() {
        Level level;
        level.ground = AddGround({20, 0, 20});
        level.crate = AddBox({4, 2, 4}, {0, 1, 0});
        return level;
    }
    std::vector<glm::vec3> Path() {
        std::vector<glm::vec3> corners;
        EXPECT_TRUE(world.nav().FindPath({-8, 0, 0.5f}, {8, 0, 0.5f}, corners));
        return corners;
    }
    fs::path folder;
};

void ExpectSamePath(const std::vector<glm::vec3>& a, const std::vector<glm::vec3>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_LT(glm::distance(a[i], b[i]), 1e-5f) << "corner " << i;
}

TEST_F(NavMeshCacheTest, TheSameLevelReusesItsTileAndAnyChangeBakesAfresh) {
    Level level = Build();
    Bake();
    ASSERT_TRUE(world.nav().hasMesh()) << world.nav().lastBakeError();
    EXPECT_FALSE(world.nav().lastBakeCached());
    const std::vector<glm::vec3> baked = Path();
    EXPECT_GT(baked.size(), 2u) << "the path should bend round the crate";

    Bake();
    EXPECT_TRUE(world.nav().lastBakeCached());
    ExpectSamePath(Path(), baked);

    // The crate moved: the old tile would walk through where it stands now.
    level.crate->transform().SetPosition({5, 1, 0});
    Bake();
    EXPECT_FALSE(world.nav().lastBakeCached());
    glm::vec3 on;
    EXPECT_FALSE(world.nav().SamplePosition({5, 0, 0}, 0.5f, on)) << "the mesh runs through the crate";
    EXPECT_TRUE(world.nav().SamplePosition({0, 0, 0}, 0.5f, on)) << "the mesh still has the crate's old hole";

    // A bake setting alone changes the mesh too.
    level.crate->transform().SetPosition({0, 1, 0});
    engine::NavBakeSettings wide = level.ground->bakeSettings();
    wide.agentRadius = 1.0f;
    level.ground->SetBakeSettings(wide);
    Bake();
    EXPECT_FALSE(world.nav().lastBakeCached());
    wide.agentRadius = 0.5f;
    level.ground->SetBakeSettings(wide);
    Bake();
    EXPECT_TRUE(world.nav().lastBakeCached()) << "the first layout is still kept";
    ExpectSamePath(Path(), baked);
}

// A file is used only for the very input it was baked from and only while whole: one
// cut short, with a flipped byte, or holding another level's tile is refused and the
// level bakes again, correctly.
TEST_F(NavMeshCacheTest, FilesOutliveTheRunButAreNeverTrustedBlindly) {
    world.nav().cache().SetDirectory(folder.string());
    Build();
    Bake();
    const std::vector<glm::vec3> baked = Path();
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    std::ifstream in(files[0], std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();

    struct Case {
        const char* name;
        std::string bytes;
        bool cached;
    };
    std::string flipped = good;
    flipped[flipped.size() - 20] ^= 0x40;
    std::string otherInput = good;
    otherInput[20] ^= 0x01;  // inside the stored input
    const Case cases[] = {
        {"whole", good, true},
        {"cut short", good.substr(0, good.size() / 2), false},
        {"a flipped byte in the tile", flipped, false},
        {"baked from another input", otherInput, false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(files[0], std::ios::binary | std::ios::trunc) << c.bytes;
        // A fresh run: nothing in memory, only the folder.
        engine::NavWorld fresh;
        fresh.cache().SetDirectory(folder.string());
        fresh.OnSceneLoaded(world.scenes().activeScene());
        ASSERT_TRUE(fresh.hasMesh()) << fresh.lastBakeError();
        EXPECT_EQ(fresh.lastBakeCached(), c.cached);
        std::vector<glm::vec3> corners;
        ASSERT_TRUE(fresh.FindPath({-8, 0, 0.5f}, {8, 0, 0.5f}, corners));
        ExpectSamePath(corners, baked);
    }
}

}  // namespace
}  // namespace navtest
