#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <glm/glm.hpp>
#include <stb_image.h>

#include "game/e2e/GameRun.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return json::parse(in);
}

json* FindNamed(json& objects, const std::string& name) {
    for (json& o : objects)
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    template <class Is>
    int Count(Is&& is) const {
        int n = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3) n += is(rgb[i], rgb[i + 1], rgb[i + 2]) ? 1 : 0;
        return n;
    }
};

/// The levels of the build list with the character moved to `spot` and the horde taken out
/// (this is about what the camera shows, and zombies would crowd round the character).
class LevelCamera : public ::testing::Test {
protected:
    void SetUp() override {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');  // a parameterised test's name holds its index
        dir = fs::temp_directory_path() / ("hh-levelcamera-" + test + "-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        data = dir / "data";
        fs::copy(HORDEHAUL_SOURCE_DATA_DIR, data, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }

    Picture ShotWithCharacterAt(const std::string& scene, const glm::vec3& spot) {
        json level = ReadJson(fs::path(HORDEHAUL_SOURCE_DATA_DIR) / scene);
        json* root = FindNamed(level["objects"], "Level");
        EXPECT_TRUE(root);
        if (!root) return {};
        json* player = FindNamed((*root)["children"], "Player");
        json* zombies = FindNamed((*root)["children"], "Zombies");
        EXPECT_TRUE(player && zombies);
        if (!player || !zombies) return {};
        (*player)["position"] = {spot.x, spot.y, spot.z};
        (*zombies)["children"] = json::array();
        std::ofstream(data / scene) << level.dump();

        const std::string png = (dir / "shot.png").string();
        fs::remove(png);
        GameRun run = RunGame("--data " + data.string() + " --scene " + scene + " --frames 20 --screenshot " + png +
                              " --save-dir " + (dir / "save").string());
        Picture picture;
        int channels = 0;
        uint8_t* pixels = stbi_load(png.c_str(), &picture.width, &picture.height, &channels, 3);
        EXPECT_NE(pixels, nullptr) << run.output;
        if (!pixels) return picture;
        picture.rgb.assign(pixels, pixels + static_cast<size_t>(picture.width) * picture.height * 3);
        stbi_image_free(pixels);
        return picture;
    }

    fs::path dir, data;
};

// The solid boxes a level is shaped with (buildings, water, obstacles): where the character cannot stand.
struct Block {
    glm::vec2 centre, half;
};
std::vector<Block> SolidBlocks(json& objects) {
    std::vector<Block> blocks;
    for (json& o : objects) {
        const std::string name = o.value("name", "");
        if (!(name.starts_with("Block") || name.starts_with("Water") || name.starts_with("Obstacle"))) continue;
        const std::vector<float> p = o["position"], scale = o["scale"];
        blocks.push_back({{p[0], p[2]}, {scale[0] / 2, scale[2] / 2}});
    }
    return blocks;
}

/// From a corner of the walkable ground inward along the diagonal to the first spot the
/// character fits (half its width clear of every block): the corner as far as it can get.
glm::vec3 ReachableCorner(glm::vec2 corner, const std::vector<Block>& blocks) {
    const glm::vec2 inward = -glm::normalize(corner);
    for (float step = 0.0f; step < 40.0f; step += 0.5f) {
        const glm::vec2 p = corner + inward * step;
        bool free = true;
        for (const Block& b : blocks)
            free &= !(std::abs(p.x - b.centre.x) < b.half.x + 0.6f && std::abs(p.y - b.centre.y) < b.half.y + 0.6f);
        if (free) return {p.x, 0, p.y};
    }
    return {0, 0, 0};
}

class LevelCameraOfLevel : public LevelCamera, public ::testing::WithParamInterface<int> {};

// At the start and in every corner the character can reach, the view shows the level: no
// more than a sliver of the sky colour behind it, and the character itself.
TEST_P(LevelCameraOfLevel, NoShotShowsTheVoidAndEveryShotShowsTheCharacter) {
    const json build = ReadJson(fs::path(HORDEHAUL_SOURCE_DATA_DIR) / "build.json");
    const std::vector<std::string> scenes = build["scenes"];
    if (GetParam() >= static_cast<int>(scenes.size())) GTEST_SKIP() << "the build list has no level " << GetParam();
    const std::string& scene = scenes[GetParam()];
    json level = ReadJson(fs::path(HORDEHAUL_SOURCE_DATA_DIR) / scene);
    // The camera's background is the sky; the ground collider gives the walkable area.
    json* cameraObject = FindNamed(level["objects"], "Main Camera");
    json* ground = FindNamed(level["objects"], "Ground");
    json* root = FindNamed(level["objects"], "Level");
    ASSERT_TRUE(cameraObject && ground && root) << scene;
    const std::vector<float> sky = (*cameraObject)["components"][0]["backgroundColor"];
    const std::vector<float> size = (*ground)["components"][0]["size"];
    const std::vector<float> start = (*FindNamed((*root)["children"], "Player"))["position"];
    const std::vector<Block> blocks = SolidBlocks(level["objects"]);
    // The character's centre stays half its width from the walls.
    const float x = size[0] / 2 - 0.6f, z = size[2] / 2 - 0.6f;
    const glm::vec3 spots[] = {{start[0], start[1], start[2]}, ReachableCorner({-x, -z}, blocks),
                               ReachableCorner({x, -z}, blocks), ReachableCorner({-x, z}, blocks),
                               ReachableCorner({x, z}, blocks)};
    const char* names[] = {"the start", "south-west", "south-east", "north-west", "north-east"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(scene + ", " + names[i] + " (" + std::to_string(spots[i].x) + ", " + std::to_string(spots[i].z) + ")");
        const Picture shot = ShotWithCharacterAt(scene, spots[i]);
        ASSERT_EQ(shot.width, 540);
        ASSERT_EQ(shot.height, 960);
        const int skyPixels = shot.Count([&](int r, int g, int b) {
            return std::abs(r - sky[0] * 255) <= 3 && std::abs(g - sky[1] * 255) <= 3 && std::abs(b - sky[2] * 255) <= 3;
        });
        EXPECT_LE(skyPixels, shot.width * shot.height / 200) << "pixels of sky (of " << shot.width * shot.height << ")";
        // The character's blue shirt, lit or in shade; the sky is far paler.
        const int character = shot.Count([](int r, int g, int b) { return b > r + 90 && b > g + 50 && r < 110; });
        EXPECT_GE(character, 150) << "pixels of the character";
    }
}

// One test per entry of the build list past the start scene, so they run side by side;
// entries the list does not have are skipped.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelCameraOfLevel, ::testing::Range(1, 10));

}  // namespace
