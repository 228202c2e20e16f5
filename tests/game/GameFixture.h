#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneManager.h"
#include "game/GameComponents.h"
#include "game/core/GameStarter.h"

/// A headless world on the shipped data with a save folder of its own.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        saveDir = std::filesystem::temp_directory_path() /
                  // The process id too: other checkouts may run the same test at the same time.
                  (std::string("hh-save-") + info->test_suite_name() + "-" + info->name() + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(saveDir);
        engine::Log::SetEchoToStderr(false);
    }
    void TearDown() override {
        world.reset();
        std::filesystem::remove_all(saveDir);
        engine::Log::SetEchoToStderr(true);
    }

    /// A new world (a new run of the program) on the same save folder; a level of the build
    /// list opens through the start scene, as --scene does.
    void Boot(const std::string& scenePath = "") {
        world.reset();
        engine::WorldOptions options;
        options.dataDir = HORDEHAUL_SOURCE_DATA_DIR;
        options.saveDir = saveDir.string();
        options.seed = seed;
        options.registerGameComponents = RegisterGameComponents;
        world = std::make_unique<engine::World>(options);
        std::string error;
        ASSERT_TRUE(GameStarter::BootWorld(*world, scenePath, error)) << error;
    }

    std::filesystem::path saveDir;
    /// The seed of the next Boot's random numbers.
    uint32_t seed = 1;
    std::unique_ptr<engine::World> world;
    engine::LogCapture log;
};
