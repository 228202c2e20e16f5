#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/data/DataLibrary.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneManager.h"
#include "game/GameComponents.h"

// The shipped data boots headless; the start scene hands over to the recorded level.
TEST(GameSmoke, StartSceneBootsHeadlessAndOpensTheFirstLevel) {
    engine::WorldOptions options;
    options.dataDir = HORDEHAUL_SOURCE_DATA_DIR;
    const std::filesystem::path saveDir = std::filesystem::temp_directory_path() / ("hh-smoke-save-" + std::to_string(::getpid()));
    std::filesystem::remove_all(saveDir);
    // Gone however the test ends, so repeated runs leave no folders behind.
    struct RemoveOnExit {
        std::filesystem::path path;
        ~RemoveOnExit() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } removeSaveDir{saveDir};
    options.saveDir = saveDir.string();
    options.registerGameComponents = RegisterGameComponents;
    engine::World world(options);
    std::string error;
    ASSERT_TRUE(world.Boot(error)) << error;
    world.RunFrames(60);
    EXPECT_EQ(world.scenes().activeScene().buildIndex(), 1);
}

// What --check-data says of the shipped data: every scene, template and settings asset loads.
TEST(GameSmoke, ShippedDataPassesTheCheck) {
    engine::WorldOptions options;
    options.dataDir = HORDEHAUL_SOURCE_DATA_DIR;
    options.registerGameComponents = RegisterGameComponents;
    engine::World world(options);
    std::vector<std::string> faults = world.data()->CheckAll();
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}
