#include <string>

#include "GameFixture.h"
#include "engine/input/TouchInput.h"
#include "game/core/GameState.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/core/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/ui/UiManagerSystem.h"
#include "game/weapons/PoolManager.h"

using namespace engine;

class OpenLevelDirectly : public GameFixture {};

// A level named on the command line comes up through the start scene, so it has the
// managers every level needs: a live record, full health, a joystick that starts the level,
// the pools; and RESTART and NEXT follow on from it.
TEST_F(OpenLevelDirectly, EveryLevelOpensWithTheStartScenesManagers) {
    for (const std::string path : {"scenes/level2.json", "scenes/level3.json", HORDEHAUL_SOURCE_DATA_DIR "/scenes/level2.json"}) {
        SCOPED_TRACE(path);
        Boot(path);
        world->RunFrames(2);
        const int index = path.find("level3") != std::string::npos ? 3 : 2;
        ASSERT_EQ(world->scenes().activeScene().buildIndex(), index);
        ASSERT_NE(SaveManager::TryInstance(), nullptr);
        EXPECT_EQ(SaveManager::Instance()->SaveState.LastLevelIndex, index);
        ASSERT_NE(PoolManager::Instance(), nullptr);
        ASSERT_NE(Zanthe::UiSystem::UiManagerSystem::TryInstance(), nullptr);
        Player* player = LevelReferences::Instance()->Player();
        ASSERT_NE(player, nullptr);
        EXPECT_GT(player->PlayerHealth()->Health(), 0);
        EXPECT_EQ(player->PlayerHealth()->Health(), player->PlayerHealth()->FullHealth());

        world->touch().InjectDown(0, {270, 200});
        world->RunFrames(1);
        EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelStarted) << "input reaches the level";
        world->touch().InjectMove(0, {270, 290});
        const float z = player->transform().position().z;
        world->RunFrames(20);
        EXPECT_GT(player->transform().position().z, z + 0.5f) << "the joystick moves the character";
        world->touch().InjectUp(0);
        world->RunFrames(1);
    }
}

// The start scene itself, or a scene file outside the build list, opens as it stands.
TEST_F(OpenLevelDirectly, OtherScenesOpenAsTheyStand) {
    Boot("scenes/start.json");
    world->RunFrames(2);
    EXPECT_EQ(world->scenes().activeScene().buildIndex(), 1) << "the start scene opens the recorded level";
}
