#include <cstdio>
#include <fstream>

#include <stb_image.h>

#include "GameFixture.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Button.h"
#include "game/core/GameState.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/core/SaveManager.h"
#include "game/e2e/GameRun.h"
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

// Read back as a picture: the level's green ground fills most of it, the character's blue
// stands in the middle, and the caption's white letters are at the top.
TEST_F(ShippedLevel, AScreenshotShowsTheLevel) {
    const std::string png = (saveDir / "shot.png").string();
    std::filesystem::create_directories(saveDir);
    std::string out = RunGame("--frames 30 --screenshot " + png + " --save-dir " + saveDir.string()).output;
    int width = 0, height = 0, channels = 0;
    uint8_t* image = stbi_load(png.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(image, nullptr) << stbi_failure_reason() << "\n" << out;
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    // Rows run top to bottom, as the picture is seen.
    auto count = [&](int x0, int y0, int x1, int y1, auto&& is) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = image + 3 * (static_cast<size_t>(y) * width + x);
                n += is(p[0], p[1], p[2]) ? 1 : 0;
            }
        return n;
    };
    auto green = [](int r, int g, int b) { return g > r + 15 && g > b + 15; };
    auto blue = [](int r, int g, int b) { return b > r + 60 && b > g + 30; };
    auto white = [](int r, int g, int b) { return r > 220 && g > 220 && b > 220; };
    EXPECT_GT(count(0, 0, width, height, green), width * height / 3) << "the ground";
    EXPECT_GT(count(width / 2 - 60, height / 2 - 60, width / 2 + 60, height / 2 + 80, blue), 200) << "the character";
    EXPECT_GT(count(0, 0, width, height / 8, white), 500) << "the level caption";
    stbi_image_free(image);
}
