#include <cstdio>
#include <fstream>

#include "GameFixture.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Button.h"
#include "game/core/GameState.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/core/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/ui/UiManagerSystem.h"
#include "game/zombies/ZombieContorller.h"

using namespace engine;
using Zanthe::UiSystem::UiManagerSystem;

namespace {

bool PanelOpen(UiPanelType type) {
    GameObject* panel = UiManagerSystem::Instance()->GetTargetUiPanelObject(type);
    return panel && panel->activeInHierarchy();
}

}  // namespace

class ShippedLevel : public GameFixture {};

// A player who touches once and then stands still is eaten: the horde pushes the character
// out of its start zone and the weapon swings on its own, but alone it cannot hold the
// level; the level ends as lost, the fail panel follows half a second later, and restart
// opens the same level again.
TEST_F(ShippedLevel, StandingStillIsFatalAndRestartReopensTheSameLevel) {
    Boot();
    world->RunFrames(2);
    ASSERT_EQ(world->scenes().activeScene().buildIndex(), 1);
    ASSERT_NE(LevelReferences::Instance()->Player(), nullptr);
    ASSERT_GE(LevelReferences::Instance()->ZombieContorller()->StartCount(), 25);
    EXPECT_TRUE(PanelOpen(UiPanelType::GamePanel));

    world->touch().InjectDown(0, {270, 200});
    world->RunFrames(1);
    world->touch().InjectUp(0);
    world->RunFrames(1);
    ASSERT_EQ(LevelManager::CurrentLevelState, LevelState::LevelStarted);

    const int counter = SaveManager::Instance()->SaveState.LevelCounter;
    int frames = 0;
    while (LevelManager::CurrentLevelState == LevelState::LevelStarted && frames < 60 * 240) {
        world->RunFrames(1);
        ++frames;
    }
    ASSERT_EQ(LevelManager::CurrentLevelState, LevelState::LevelFinished) << "the horde should have reached the character";
    EXPECT_EQ(LevelReferences::Instance()->Player()->PlayerHealth()->Health(), 0);
    world->RunFrames(24);  // 0.4 s
    EXPECT_FALSE(PanelOpen(UiPanelType::FailPanel)) << "the fail panel waits half a second";
    world->RunFrames(12);  // 0.6 s
    ASSERT_TRUE(PanelOpen(UiPanelType::FailPanel));

    Button* restart = UiManagerSystem::Instance()->GetTargetUiPanelObject(UiPanelType::FailPanel)->GetComponentInChildren<Button>();
    ASSERT_NE(restart, nullptr);
    restart->Press();
    world->RunFrames(2);
    EXPECT_EQ(world->scenes().activeScene().buildIndex(), 1);
    EXPECT_EQ(SaveManager::Instance()->SaveState.LevelCounter, counter) << "restart changes no counter";
    EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelOpened);
    EXPECT_FALSE(PanelOpen(UiPanelType::FailPanel));
    EXPECT_EQ(LevelReferences::Instance()->Player()->PlayerHealth()->Health(),
              LevelReferences::Instance()->Player()->PlayerHealth()->FullHealth());

    log.Clear();
    Boot();  // the next start of the program reads what this one saved
    world->RunFrames(1);
    EXPECT_TRUE(log.Contains("The saved data loaded successfully"));
}

namespace {

std::string RunGame(const std::string& args) {
    std::string cmd = std::string(HORDEHAUL_BINARY) + " " + args + " 2>&1";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    return out;
}

}  // namespace

TEST_F(ShippedLevel, AScreenshotShowsTheLevel) {
    const std::string png = (saveDir / "shot.png").string();
    std::filesystem::create_directories(saveDir);
    std::string out = RunGame("--frames 30 --screenshot " + png + " --save-dir " + saveDir.string());
    std::ifstream in(png, std::ios::binary);
    ASSERT_TRUE(in) << out;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_GT(bytes.size(), 5000u) << "a level is more than one flat colour";
}
