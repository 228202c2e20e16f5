#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "game/e2e/GameRun.h"
#include "game/framework/CameraZoomController.h"
#include "game/framework/CameraZoomZone.h"

using namespace engine;
using namespace Zanthe::CameraSystem;

namespace {

/// A zone of 4 x 4 m at the origin that pulls the game camera out by 5 degrees, and a
/// body that walks in and out of it (teleported, as a fast character crosses an edge).
class CameraZoomZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        camera = GameObject::Create("Game Camera")->AddComponent<VirtualCamera>();
        camera->SetFieldOfView(kBase);
        auto* zoom = GameObject::Create("Rig")->AddComponent<CameraZoomController>();
        zoom->SetGameVcam(camera);
        GameObject* zoneObject = GameObject::Create("Zoom Zone");
        auto* volume = zoneObject->AddComponent<BoxCollider>();
        volume->SetSize({4, 2, 4});
        volume->SetIsTrigger(true);
        zone = zoneObject->AddComponent<CameraZoomZone>();
        zone->SetController(zoom);
        zone->SetZoomSteps(5);
        character = Body("Player", "_Player");
    }
    GameObject* Body(const char* name, const char* tag) {
        GameObject* go = GameObject::Create(name);
        go->SetTag(tag);
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<BoxCollider>();
        go->transform().SetPosition(kOutside);
        return go;
    }
    void Seconds(float seconds) { world.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static constexpr float kBase = 64.0f;
    static constexpr glm::vec3 kInside{0, 1, 0}, kOutside{10, 1, 0};
    World world;  // headless: 60 frames a second, real Bullet triggers
    VirtualCamera* camera = nullptr;
    CameraZoomZone* zone = nullptr;
    GameObject* character = nullptr;
};

TEST_F(CameraZoomZoneTest, TheCameraPullsOutByItsDegreesWhileTheCharacterIsInAndComesBackOnceItLeft) {
    // Someone else walking in (a zombie, a brain) leaves the lens alone.
    GameObject* stranger = Body("Zombie", "Untagged");
    stranger->transform().SetPosition(kInside);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), kBase);

    character->transform().SetPosition(kInside);
    Seconds(0.2f);
    EXPECT_GT(camera->fieldOfView(), kBase) << "under way at once";
    EXPECT_LT(camera->fieldOfView(), kBase + 1.0f) << "a degree at a time";
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), kBase + 5.0f);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), kBase + 5.0f) << "and no further";

    character->transform().SetPosition(kOutside);
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), kBase);
}

// However often the character steps in and out, and however long it stays, the lens comes
// back to exactly where it was: no step starts before the last one has landed.
TEST_F(CameraZoomZoneTest, InAndOutAtAnyPaceEndsOnTheStartingLens) {
    const float stays[] = {0.05f, 0.1f, 0.45f, 0.02f, 1.3f, 0.33f, 0.7f, 0.16f, 2.0f, 0.04f};
    bool inside = false;
    for (float stay : stays) {
        inside = !inside;
        character->transform().SetPosition(inside ? kInside : kOutside);
        Seconds(stay);
        EXPECT_GE(camera->fieldOfView(), kBase - 1e-4f);
        EXPECT_LE(camera->fieldOfView(), kBase + 5.0f + 1e-4f);
    }
    character->transform().SetPosition(kOutside);
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), kBase);
    EXPECT_EQ(zone->StepsTaken(), 0);

    character->transform().SetPosition(kInside);
    Seconds(3.0f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), kBase + 5.0f) << "the whole way out, after all that";
}

// A zone the character can never enter, or whose zoom could not come back, is a designer's
// fault the data check names by file and field.
TEST(CameraZoomZoneData, TheDataCheckNamesAZoneWithoutVolumeControllerCameraOrRoomToZoom) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("hh-zoomzonedata-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::copy(HORDEHAUL_SOURCE_DATA_DIR, dir / "data", fs::copy_options::recursive);
    // A zone template with its rig and camera below it; each case breaks one thing.
    auto zone = [](const std::string& volume, const std::string& zoneFields, const std::string& rigFields, int fov) {
        return R"({"name": "Zone", "components": [)" + volume + R"(, {"type": "CameraZoomZone")" + zoneFields +
               R"(}], "children": [{"name": "Rig", "components": [{"type": "CameraZoomController")" + rigFields +
               R"(}]}, {"name": "Cam", "components": [{"type": "VirtualCamera", "fieldOfView": )" + std::to_string(fov) +
               "}]}]}";
    };
    const std::string trigger = R"({"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]})";
    const std::string solid = R"({"type": "BoxCollider", "size": [4, 2, 4]})";
    const std::string toRig = R"(, "_cameraZoomController": "Rig", "_zoomSteps": 10)";
    const std::string toCam = R"(, "_gameVcam": "Cam")";
    struct Case {
        const char* file;
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {"ZoneSound", zone(trigger, toRig, toCam, 60), nullptr},
        {"ZoneWithoutVolume", zone(solid, toRig, toCam, 60), "/components/1: CameraZoomZone on 'Zone' has no trigger volume"},
        {"ZoneWithoutController", zone(trigger, R"(, "_zoomSteps": 10)", toCam, 60),
         "/components/1/_cameraZoomController: CameraZoomZone on 'Zone' names no object with a CameraZoomController"},
        {"ZoneWithoutCamera", zone(trigger, toRig, "", 60),
         "/components/1/_cameraZoomController: CameraZoomZone on 'Zone': the CameraZoomController on 'Rig' has no _gameVcam"},
        {"ZoneFromBelowTheRange", zone(trigger, toRig, toCam, 50), "/components/1/_zoomSteps: CameraZoomZone on 'Zone' would zoom 'Cam' from 50 to 60 degrees"},
        {"ZonePastTheRange", zone(trigger, toRig, toCam, 85), "/components/1/_zoomSteps: CameraZoomZone on 'Zone' would zoom 'Cam' from 85 to 95 degrees"},
        {"ZoneOfNoSteps", zone(trigger, R"(, "_cameraZoomController": "Rig", "_zoomSteps": 0)", toCam, 60),
         "/components/1/_zoomSteps: must be at least 1 degree"},
    };
    for (const Case& c : cases) std::ofstream(dir / "data/templates" / (std::string(c.file) + ".json")) << c.text;

    const GameRun run = RunGame("--check-data --data " + (dir / "data").string());
    EXPECT_EQ(run.status, 1) << run.output;
    for (const Case& c : cases) {
        const std::string file = std::string("templates/") + c.file + ".json: ";
        if (c.expected) EXPECT_NE(run.output.find(file + c.expected), std::string::npos) << file + c.expected << "\n" << run.output;
        else EXPECT_EQ(run.output.find(file), std::string::npos) << run.output;
    }
    fs::remove_all(dir);
}

}  // namespace
