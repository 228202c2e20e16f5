#pragma once
// A headless world with the game's components, an in-memory save record holding one upgrade
// track per weapon (damage 10 per level step: 10, 20, 30, 40), and helpers that build fixture
// objects from JSON descriptions as a template file would.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/LoadContext.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/GameComponents.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"
#include "game/weapons/WeaponUpgradeSettings.h"

namespace weapontest {

using engine::GameObject;

class WeaponFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        saveDir = std::filesystem::temp_directory_path() /
                  (std::string("hh-weapons-") + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(saveDir);
        engine::Log::SetEchoToStderr(false);
        LevelManager::SetCurrentLevelState(LevelState::LevelStarted);
        engine::WorldOptions options;
        options.dataDir = HORDEHAUL_SOURCE_DATA_DIR;
        options.saveDir = saveDir.string();
        options.registerGameComponents = RegisterGameComponents;
        world = std::make_unique<engine::World>(options);
        std::vector<std::string> scenes;
        std::string error;
        ASSERT_TRUE(world->data()->LoadBuildList(scenes, error)) << error;
        // The shipped layers and their collision matrix, so masks in fixture data read by name.
        ASSERT_TRUE(world->physics().Configure(world->data()->buildSettings()->at("physics"), error)) << error;

        GameObject* save = GameObject::Create("SaveManager");
        saveManager = save->AddComponent<SaveManager>();
        saveManager->SetEnabled(false);  // no Start: the record below is the live one
        upgrades = std::make_shared<WeaponUpgradeSettings>();
        for (int t = 0; t < kWeaponTypeCount; ++t) {
            WeaponSoloUpgradeData track;
            track.WeaponSolo.SetWeaponType(static_cast<WeaponType>(t));
            FillLevels(track);
            upgrades->WeaponSoloUpgradeData.push_back(track);
        }
        for (int t = 0; t < kWeaponCraftTypeCount; ++t) {
            WeaponCraftUpgradeData track;
            track.weaponCraft.SetWeaponCraftType(static_cast<WeaponCraftType>(t));
            FillLevels(track);
            upgrades->WeaponCraftUpgradeDatas.push_back(track);
        }
        saveManager->SaveState.WeaponUpgradeSettings = upgrades;
        saveManager->SaveState.PlayerUpgradeSettings = std::make_shared<PlayerUpgradeSettings>();
    }
    void TearDown() override {
        world.reset();
        std::filesystem::remove_all(saveDir);
        LevelManager::SetCurrentLevelState(LevelState::LevelOpened);
        engine::Log::SetEchoToStderr(true);
    }

    static void FillLevels(WeaponUpgradeTrack& track) {
        track.AttackSpeedLevelsList = {{0, 1.0f, 0}};
        track.AttackDamageLevelsList = {{0, 10, 0}, {1, 20, 50}, {2, 30, 100}, {3, 40, 150}};
    }

    /// An object tree from a JSON description; paths in it name objects below its root.
    /// Built detached, so `prepare` may touch it before its creation steps run.
    GameObject* Build(const std::string& description, const std::function<void(GameObject&)>& prepare = {}) {
        engine::LoadContext ctx("fixture", world->data());
        GameObject* root = world->data()->BuildObjectTree(nlohmann::json::parse(description), ctx, "", true);
        EXPECT_TRUE(root && ctx.ok()) << (ctx.errors().empty() ? "no root" : ctx.errors()[0]);
        if (!root) return nullptr;
        if (prepare) prepare(*root);
        world->scenes().AddRoot(root);
        return root;
    }

    std::shared_ptr<engine::AnimatorController> Controller(const std::string& text) {
        engine::LoadContext ctx("fixture-animator", world->data());
        auto controller = engine::AnimatorController::ParseText(text, ctx);
        EXPECT_TRUE(controller && ctx.ok()) << (ctx.errors().empty() ? "" : ctx.errors()[0]);
        return controller;
    }

    WeaponUpgradeTrack& Track(WeaponType type) { return *upgrades->FindSolo(type); }
    WeaponUpgradeTrack& Track(WeaponCraftType type) { return *upgrades->FindCraft(type); }

    std::filesystem::path saveDir;
    std::unique_ptr<engine::World> world;
    SaveManager* saveManager = nullptr;
    std::shared_ptr<WeaponUpgradeSettings> upgrades;
    engine::LogCapture log;
};

}  // namespace weapontest
