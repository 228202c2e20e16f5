#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <glm/glm.hpp>
#include <stb_image.h>

#include "GameFixture.h"
#include "engine/camera/CameraConfiner.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/core/LevelReferences.h"
#include "game/e2e/GameRun.h"
#include "game/framework/CameraZoomController.h"
#include "game/player/Player.h"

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

    Picture ShotWithCharacterAt(const std::string& scene, const glm::vec3& spot, int frames) {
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
        GameRun run = RunGame("--data " + data.string() + " --scene " + scene + " --frames " + std::to_string(frames) + " --screenshot " + png +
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

glm::vec2 GroundPoint(const json& position) { return {position[0].get<float>(), position[2].get<float>()}; }

const json* ComponentOf(const json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (const json& c : object["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

// A box on the ground plane: centre and half extents along x and z.
struct Rect {
    glm::vec2 centre, half;
    bool Contains(glm::vec2 p) const { return std::abs(p.x - centre.x) <= half.x && std::abs(p.y - centre.y) <= half.y; }
};

// The box of `object`'s first component of `type` that has a size (its collider or obstacle).
Rect RectOf(const json& object, const json& component) {
    const json one = json::array({1, 1, 1});
    const std::vector<float> size = component.value("size", one), scale = object.value("scale", one);
    return {GroundPoint(object["position"]), {size[0] * scale[0] / 2, size[2] * scale[2] / 2}};
}

/// What the camera test needs of a level, all read from its scene file: the sky colour, the
/// walkable ground (the navigation mesh's surface), the solid boxes on it, where the
/// character starts and the stretches where the camera zooms out.
struct LevelLayout {
    std::vector<float> sky;
    Rect ground;
    std::vector<Rect> blocks;
    glm::vec3 start{0.0f};
    struct Zoom {
        Rect zone;
        int degrees = 0;
    };
    std::vector<Zoom> zooms;

    explicit LevelLayout(json& level) {
        json& objects = level["objects"];
        json* camera = FindNamed(objects, "Main Camera");
        json* root = FindNamed(objects, "Level");
        json* groundObject = FindNamed(objects, "Ground");
        const json* surface = groundObject ? ComponentOf(*groundObject, "NavMeshSurface") : nullptr;
        json* player = root ? FindNamed((*root)["children"], "Player") : nullptr;
        EXPECT_TRUE(camera && surface && player);
        if (!camera || !surface || !player) return;
        sky = (*ComponentOf(*camera, "Camera"))["backgroundColor"].get<std::vector<float>>();
        ground = {GroundPoint(groundObject->value("position", json::array({0, 0, 0}))),
                  {(*surface)["size"][0].get<float>() / 2, (*surface)["size"][2].get<float>() / 2}};
        const std::vector<float> p = (*player)["position"];
        start = {p[0], p[1], p[2]};
        for (const json& o : objects) {
            // Walls stand round the ground, not on it: the ground's edge already keeps to them.
            if (const json* obstacle = ComponentOf(o, "NavMeshObstacle"); obstacle && ground.Contains(GroundPoint(o["position"])))
                blocks.push_back(RectOf(o, *obstacle));
            if (const json* zoom = ComponentOf(o, "CameraZoomZone"))
                if (const json* volume = ComponentOf(o, "BoxCollider"))
                    zooms.push_back({RectOf(o, *volume), zoom->value("_zoomSteps", 0)});
        }
    }

    /// From `corner` towards `inward` and on past it, to the first spot the character fits
    /// (half its width clear of every block and of the ground's edge): that corner as far as
    /// it can get. A building filling a corner of the level puts it at the building's far side.
    std::optional<glm::vec3> ReachableCorner(glm::vec2 corner, glm::vec2 inward) const {
        const glm::vec2 way = inward - corner;
        const Rect walkable{ground.centre, ground.half - 0.6f};
        for (float step = 0.0f; step < 2.0f * glm::length(way); step += 0.5f) {
            const glm::vec2 p = corner + glm::normalize(way) * step;
            bool free = walkable.Contains(p);
            for (const Rect& b : blocks) free &= !(std::abs(p.x - b.centre.x) < b.half.x + 0.6f && std::abs(p.y - b.centre.y) < b.half.y + 0.6f);
            if (free) return glm::vec3(p.x, 0, p.y);
        }
        return std::nullopt;
    }

    /// The corners of `area`, each as far as the character gets into it, named after the compass.
    std::vector<std::pair<std::string, glm::vec3>> CornersOf(const Rect& area, const std::string& of) const {
        std::vector<std::pair<std::string, glm::vec3>> corners;
        const char* names[] = {"south-west", "south-east", "north-west", "north-east"};
        for (int i = 0; i < 4; ++i) {
            const glm::vec2 sign(i % 2 ? 1.0f : -1.0f, i / 2 ? 1.0f : -1.0f);
            // Beyond the ground the character cannot go: a zone's corner out there is the ground's.
            const glm::vec2 reach = ground.half - 0.6f;
            const glm::vec2 corner =
                glm::clamp(area.centre + sign * (area.half - 0.6f), ground.centre - reach, ground.centre + reach);
            const std::optional<glm::vec3> spot = ReachableCorner(corner, area.centre);
            EXPECT_TRUE(spot && area.Contains({spot->x, spot->z})) << "no room for the character at the " << names[i] << " corner of " << of;
            if (spot) corners.push_back({std::string(names[i]) + " of " + of, *spot});
        }
        return corners;
    }

    /// Degrees the camera is zoomed out by with the character at `spot`.
    int ZoomAt(const glm::vec3& spot) const {
        int degrees = 0;
        for (const Zoom& z : zooms) degrees += z.zone.Contains({spot.x, spot.z}) ? z.degrees : 0;
        return degrees;
    }
};

// A step of the zoom takes its 0.3 s and a frame: frames enough for `degrees` of them.
int FramesToZoom(int degrees) { return 20 * degrees; }

class LevelCameraOfLevel : public LevelCamera, public ::testing::WithParamInterface<int> {};

// At the start, in every corner the character can reach and in the corners of every stretch
// where the camera zooms out (once it has), the view shows the level: no more than a sliver
// of the sky colour behind it, and the character itself.
TEST_P(LevelCameraOfLevel, NoShotShowsTheVoidAndEveryShotShowsTheCharacter) {
    const json build = ReadJson(fs::path(HORDEHAUL_SOURCE_DATA_DIR) / "build.json");
    const std::vector<std::string> scenes = build["scenes"];
    if (GetParam() >= static_cast<int>(scenes.size())) GTEST_SKIP() << "the build list has no level " << GetParam();
    const std::string& scene = scenes[GetParam()];
    json level = ReadJson(fs::path(HORDEHAUL_SOURCE_DATA_DIR) / scene);
    const LevelLayout layout(level);
    ASSERT_EQ(layout.sky.size(), 4u) << scene;
    std::vector<std::pair<std::string, glm::vec3>> spots = {{"the start", layout.start}};
    for (const auto& corner : layout.CornersOf(layout.ground, "the level")) spots.push_back(corner);
    for (size_t i = 0; i < layout.zooms.size(); ++i)
        for (const auto& corner : layout.CornersOf(layout.zooms[i].zone, "zoom zone " + std::to_string(i + 1)))
            spots.push_back(corner);
    for (const auto& [name, spot] : spots) {
        const int zoom = layout.ZoomAt(spot);
        SCOPED_TRACE(scene + ", " + name + " (" + std::to_string(spot.x) + ", " + std::to_string(spot.z) + ")" +
                     (zoom ? ", zoomed out " + std::to_string(zoom) + " degrees" : ""));
        const Picture shot = ShotWithCharacterAt(scene, spot, 20 + FramesToZoom(zoom));
        ASSERT_EQ(shot.width, 540);
        ASSERT_EQ(shot.height, 960);
        const std::vector<float>& sky = layout.sky;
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

class LevelZoom : public GameFixture {
protected:
    /// Where the corner rays of what the game's camera shows meet the floor (y = 0).
    static std::vector<glm::vec2> Footprint(const engine::Camera& camera) {
        const float tanV = std::tan(glm::radians(camera.fieldOfView()) * 0.5f), tanH = tanV * engine::Camera::screenAspect();
        const glm::vec3 eye = camera.transform().position();
        std::vector<glm::vec2> corners;
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                const glm::vec3 dir = camera.transform().rotation() * glm::vec3(sx * tanH, sy * tanV, 1.0f);
                const glm::vec3 hit = eye + dir * (eye.y / -dir.y);
                corners.push_back({hit.x, hit.z});
            }
        return corners;
    }
};

// In the level itself (its trigger layers, its rig, the character's tag): every zoom zone
// pulls the game camera out by its degrees while the character is in it, and back after.
// Zoomed out in each of the zone's corners, the view still keeps to the level's box
// (ground and walls) and shows the character.
TEST_F(LevelZoom, EveryZoomZonePullsTheCameraOutWhileTheCharacterIsInItAndBackOnceItLeft) {
    const json build = ReadJson(fs::path(HORDEHAUL_SOURCE_DATA_DIR) / "build.json");
    const std::vector<std::string> scenes = build["scenes"];
    int zones = 0;
    for (size_t i = 1; i < scenes.size(); ++i) {
        json level = ReadJson(fs::path(HORDEHAUL_SOURCE_DATA_DIR) / scenes[i]);
        const LevelLayout layout(level);
        if (layout.zooms.empty()) continue;
        Boot(scenes[i]);
        world->RunFrames(2);
        if (engine::GameObject* zombies = engine::FindGameObject("Zombies")) zombies->SetActive(false);
        auto* zoom = engine::FindObjectOfType<Zanthe::CameraSystem::CameraZoomController>();
        auto* confiner = engine::FindObjectOfType<engine::CameraConfiner>();
        auto* camera = engine::FindObjectOfType<engine::Camera>();
        ASSERT_TRUE(zoom && zoom->GameVcam() && confiner && camera) << scenes[i];
        const float base = zoom->GameVcam()->fieldOfView();
        const glm::vec2 box = 0.5f * glm::vec2(confiner->size().x, confiner->size().z) + 1e-2f;
        engine::Transform& character = LevelReferences::Instance()->Player()->transform();
        for (const LevelLayout::Zoom& z : layout.zooms) {
            ++zones;
            int frames = 20 + FramesToZoom(z.degrees);
            for (const auto& [name, spot] : layout.CornersOf(z.zone, "the zone")) {
                SCOPED_TRACE(scenes[i] + ", zoom zone " + std::to_string(zones) + ", " + name);
                character.SetPosition(spot);
                world->RunFrames(frames);
                frames = 40;  // from corner to corner of the zone the lens stays out: the follow's damping settles
                EXPECT_FLOAT_EQ(zoom->GameVcam()->fieldOfView(), base + static_cast<float>(z.degrees));
                for (const glm::vec2& corner : Footprint(*camera)) {
                    const glm::vec2 off = glm::abs(corner - glm::vec2(confiner->center().x, confiner->center().z));
                    EXPECT_TRUE(off.x <= box.x && off.y <= box.y) << "the view reaches (" << corner.x << ", " << corner.y << ")";
                }
                const glm::vec3 onScreen = camera->WorldToScreenPoint(spot);
                EXPECT_TRUE(onScreen.x > 0 && onScreen.x < 540 && onScreen.y > 0 && onScreen.y < 960 && onScreen.z > 0)
                    << "the character is out of view at (" << onScreen.x << ", " << onScreen.y << ")";
            }
            character.SetPosition(layout.start);
            world->RunFrames(20 + FramesToZoom(z.degrees));
            EXPECT_FLOAT_EQ(zoom->GameVcam()->fieldOfView(), base) << scenes[i] << ": back once the character left";
        }
    }
    EXPECT_GE(zones, 1) << "a shipped level pulls the camera out somewhere";
}

}  // namespace
