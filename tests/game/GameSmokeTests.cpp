#include <gtest/gtest.h>

#include "engine/runtime/World.h"
#include "engine/scene/SceneManager.h"
#include "game/GameComponents.h"

// The shipped data boots headless and runs a second of frames.
TEST(GameSmoke, StartSceneBootsHeadless) {
    engine::WorldOptions options;
    options.dataDir = HORDEHAUL_SOURCE_DATA_DIR;
    options.registerGameComponents = RegisterGameComponents;
    engine::World world(options);
    std::string error;
    ASSERT_TRUE(world.Boot(error)) << error;
    world.RunFrames(60);
    EXPECT_EQ(world.scenes().activeScene().buildIndex(), 0);
}
