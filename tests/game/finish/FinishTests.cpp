/*
 * Tests what ends or interrupts a level: the finish gate, doors that open for the character, and
 * the way back from a place screen to the game. The scene tests put shipped templates into level 1
 * and teleport the character, then let frames pass so that physics and animation respond. Results
 * are read from the level state, the recorded haptics, the open panels and the hinge rotation. The
 * last test runs the game's data check on a damaged copy of the shipped data and looks for each
 * fault in its output.
 */
#include <fstream>
#include <string>

#include "GameFixture.h"
#include "engine/anim/Animator.h"
#include "engine/data/DataLibrary.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/e2e/GameRun.h"
#include "game/finish/ReturnToGameUI.h"
#include "game/player/Player.h"
#include "game/ui/UiManagerSystem.h"

using namespace engine;
using Zanthe::UiSystem::UiManagerSystem;

namespace fs = std::filesystem;

namespace {

/// Level 1 without its horde (the character must live through the walk), the character at
/// its start, and a shipped template placed in front of it.
class FinishLevel : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Played haptics are kept in shared state, so what an earlier test recorded would spoil
        // the exact comparison in the gate test.
        Haptics::Clear();
        Boot();
        world->RunFrames(2);
        if (GameObject* zombies = FindGameObject("Zombies")) zombies->SetActive(false);
        player = &LevelReferences::Instance()->Player()->transform();
        start = player->position();
    }
    // Gives null when the template does not load, after recording the loader's error as a test
    // failure. Callers therefore assert on the result before they use it.
    GameObject* Place(const char* templatePath, const glm::vec3& position) {
        std::string error;
        auto tmpl = world->data()->Template(templatePath, error);
        EXPECT_TRUE(tmpl) << error;
        GameObject* go = tmpl ? Instantiate(*tmpl) : nullptr;
        if (go) go->transform().SetPosition(position);
        return go;
    }
    void StartLevel() {
        // The press and the release each get a frame of their own, so the game sees a touch begin
        // and end instead of both within one frame.
        world->touch().InjectDown(0, {270, 200});
        world->RunFrames(1);
        world->touch().InjectUp(0);
        world->RunFrames(1);
        ASSERT_EQ(LevelManager::CurrentLevelState, LevelState::LevelStarted);
    }
    void WalkTo(const glm::vec3& position) {
        player->SetPosition(position);
        // The character is teleported, not walked; the frames give the trigger volumes time to
        // notice that it has arrived or left.
        world->RunFrames(10);
    }
    // Walks the panel types in enum order, so expected lists must be written in that order too.
    // PlaceUpgradeWeaponPanel has to remain the last value: a type added behind it would not be
    // looked at. Types without a panel object are skipped.
    static std::vector<UiPanelType> OpenPanels() {
        std::vector<UiPanelType> open;
        for (int t = 0; t <= static_cast<int>(UiPanelType::PlaceUpgradeWeaponPanel); ++t) {
            GameObject* panel = UiManagerSystem::Instance()->GetTargetUiPanelObject(static_cast<UiPanelType>(t));
            if (panel && panel->activeInHierarchy()) open.push_back(static_cast<UiPanelType>(t));
        }
        return open;
    }
    Transform* player = nullptr;
    glm::vec3 start{0.0f};
};

TEST_F(FinishLevel, TheGateFinishesAStartedLevelOnceAndOnlyForTheCharacter) {
    const glm::vec3 gate = start + glm::vec3(0, 0, 8);
    ASSERT_NE(Place("templates/FinishGate.json", gate), nullptr);

    // Before the first touch the level is only opened: walking through does nothing.
    WalkTo(gate);
    EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelOpened);
    // The character must leave the volume first, so that the walk after the level has started is a
    // fresh entry.
    WalkTo(start);

    StartLevel();
    // Something else than the character (a zombie, a brain) passing through does nothing.
    GameObject* visitor = GameObject::Create("Zombie");
    // A kinematic body with a collider can set off the gate's trigger without falling or being
    // pushed, so only its identity keeps the level from finishing.
    visitor->AddComponent<Rigidbody>()->SetIsKinematic(true);
    visitor->AddComponent<BoxCollider>();
    visitor->transform().SetPosition(gate + glm::vec3(0, 1, 0));
    world->RunFrames(10);
    EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelStarted);

    WalkTo(gate);
    EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelFinished);
    EXPECT_EQ(Haptics::Played(), std::vector<std::string>{"Success"});
    EXPECT_EQ(OpenPanels(), std::vector<UiPanelType>{UiPanelType::SuccessPanel}) << "the success panel only";

    // Out and in again: nothing more.
    WalkTo(start);
    WalkTo(gate);
    // The count is still one from the first pass, so neither leaving nor entering again played a
    // second haptic.
    EXPECT_EQ(Haptics::Played().size(), 1u);
    EXPECT_EQ(OpenPanels(), std::vector<UiPanelType>{UiPanelType::SuccessPanel});
}

TEST_F(FinishLevel, ADoorOpensAsTheCharacterComesAndClosesAfterItLeft) {
    const glm::vec3 doorway = start + glm::vec3(0, 0, 10);
    GameObject* door = Place("templates/Door.json", doorway);
    ASSERT_NE(door, nullptr);
    Animator* animator = door->GetComponent<Animator>();
    Transform* hinge = door->transform().Find("Hinge");
    ASSERT_NE(hinge, nullptr);
    // Half a second at rest lets a door that wrongly opens by itself show up before the closed
    // state is checked.
    world->RunFrames(30);
    EXPECT_FALSE(animator->GetBool("open")) << "doors start closed";
    EXPECT_NEAR(hinge->localEulerAngles().y, 0.0f, 0.5f);

    // Doors answer the character in any level state: here the level is not even started.
    WalkTo(doorway - glm::vec3(0, 0, 2));
    // Together with the ten frames in WalkTo this leaves 50 frames for the swing to end before the
    // angle is read.
    world->RunFrames(40);
    EXPECT_TRUE(animator->GetBool("open"));
    // The absolute angle is compared because the door may swing to either side.
    EXPECT_GT(std::abs(glm::degrees(glm::angle(hinge->localRotation()))), 80.0f) << "swung open";

    WalkTo(start);
    world->RunFrames(40);
    EXPECT_FALSE(animator->GetBool("open"));
    EXPECT_LT(std::abs(glm::degrees(glm::angle(hinge->localRotation()))), 1.0f) << "shut again";
}

TEST_F(FinishLevel, ReturnToGameClosesThePlaceScreensForTheGameAndMoneyPanels) {
    StartLevel();
    UiManagerSystem::Instance()->OpenUiPanel(UiPanelType::PlaceCraftPanel, true);
    GameObject* button = GameObject::Create("Back");
    button->AddComponent<ReturnToGameUI>();
    // Calls the method by its registered name, the way a button in scene data reaches it, so the
    // registration is tested as well.
    ASSERT_TRUE(button->functions().Call("ReturnToGame"));
    EXPECT_EQ(OpenPanels(), (std::vector<UiPanelType>{UiPanelType::GamePanel, UiPanelType::ScorePanel}));
}

TEST(ReturnToGameUI, WithoutACharacterNothingHappens) {
    World world;
    auto* button = GameObject::Create("Back")->AddComponent<ReturnToGameUI>();
    button->ReturnToGame();
    EXPECT_EQ(FindObjectOfType<UiManagerSystem>(), nullptr) << "no UI made up to show";
}

// The designer's faults in finish, door, path and camera data, each named by file and field.
TEST(FinishData, TheDataCheckNamesEveryBrokenFinishDoorPathAndConfiner) {
    // The process id keeps test processes running side by side out of each other's directories;
    // removing the directory first clears what an aborted run with the same id left behind.
    const fs::path dir = fs::temp_directory_path() / ("hh-finishdata-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path data = dir / "data";
    // The faults go into a full copy, so the shipped data stays untouched and the rest of the data
    // set is there for the check.
    fs::copy(HORDEHAUL_SOURCE_DATA_DIR, data, fs::copy_options::recursive);
    auto write = [&](const std::string& file, const std::string& text) { std::ofstream(data / file) << text; };
    // The collider lacks isTrigger, so the gate has a solid box but no volume to walk into.
    write("templates/GateWithoutVolume.json", R"({"name": "Gate", "components": [
        {"type": "BoxCollider", "size": [6, 3, 1]}, {"type": "FinishGate"}]})");
    // The only child is called Leaf, so the hinge the door turns cannot be found by its name.
    write("templates/DoorWithoutHinge.json", R"({"name": "Door", "components": [
        {"type": "BoxCollider", "isTrigger": true}, {"type": "Animator", "controller": "animators/door.json"},
        {"type": "Door"}], "children": [{"name": "Leaf"}]})");
    write("templates/ShortPath.json", R"({"name": "Runner", "components": [
        {"type": "SplineFollower", "points": [[0, 0, 0]]}]})");
    std::ifstream in(data / "scenes/level2.json");
    std::string level(std::istreambuf_iterator<char>(in), {});
    const std::string confiner = R"("type": "CameraConfiner",)";
    const size_t at = level.find(confiner);
    ASSERT_NE(at, std::string::npos);
    // Searching from the confiner's type onward finds its own center and not one of an earlier
    // component. The replacement runs from the key through the closing bracket, hence the + 1, and
    // moves the box 200 units along z, away from the start point.
    const size_t center = level.find("\"center\"", at);
    level.replace(center, level.find(']', center) + 1 - center, R"("center": [0, 0, 200])");
    write("scenes/level2.json", level);

    GameRun run = RunGame("--check-data --data " + data.string());
    // One run has to report all four faults: the check must carry on after the first and still end
    // with status 1.
    EXPECT_EQ(run.status, 1) << run.output;
    for (const char* expected :
         {"templates/GateWithoutVolume.json: /components/1: FinishGate on 'Gate' has no trigger volume",
          "templates/DoorWithoutHinge.json: /components/2: Door on 'Door' has no hinge target \"Hinge\"",
          "templates/ShortPath.json: /components/0/points: a spline needs at least two points, found 1",
          "scenes/level2.json: /objects/1/components/1/center: the box does not contain the start point"})
        EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
    fs::remove_all(dir);
}

}  // namespace
