#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/DataLibrary.h"
#include "engine/data/LoadContext.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/GameComponents.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/player/Player.h"

/// A small level built from designer data: the shipped character template on a ground
/// box, the managers it talks to, and a UI root whose whole screen is a floating
/// joystick feeding the InputManager, as on the phone. Layers come from build.json.
class PlayerLevel : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        saveDir = std::filesystem::temp_directory_path() /
                  Sanitized(std::string("hh-player-") + info->test_suite_name() + "-" + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(saveDir);
        engine::Log::SetEchoToStderr(false);
        engine::WorldOptions options;
        options.dataDir = HORDEHAUL_SOURCE_DATA_DIR;
        options.saveDir = saveDir.string();
        options.registerGameComponents = RegisterGameComponents;
        world = std::make_unique<engine::World>(options);
        std::vector<std::string> scenes;
        std::string error;
        ASSERT_TRUE(world->data()->LoadBuildList(scenes, error)) << error;
        ASSERT_TRUE(world->physics().Configure((*world->data()->buildSettings())["physics"], error)) << error;
        LevelManager::CurrentLevelState = LevelState::LevelOpened;
    }

    void TearDown() override {
        // The movement vector is global and outlives the world: leave it at rest.
        if (_fingerDown) Lift();
        world.reset();
        engine::Time::SetTimeScale(1.0f);
        std::filesystem::remove_all(saveDir);
        engine::Log::SetEchoToStderr(true);
    }

    /// `playerOverrides`: extra component entries for the character, as a level would write them.
    void BuildLevel(const std::string& playerOverrides = "[]") {
        const std::string text = R"({
          "name": "Level", "components": [ { "type": "LevelReferences" } ],
          "children": [
            { "name": "SaveManager", "components": [ { "type": "SaveManager",
                "_weaponUpgradeSettings": "settings/WeaponUpgradeSettings.json",
                "_playerUpgradeSettings": "settings/PlayerUpgradeSettings.json" } ] },
            { "name": "LevelManager", "components": [ { "type": "LevelManager" } ] },
            { "name": "InputManager", "components": [
              { "type": "InputManager", "_inputType": 2, "_dynamicJoystick": "Level/UI/Joystick" } ] },
            { "name": "UI", "components": [
                { "type": "Canvas" }, { "type": "UiManagerSystem", "JoystickUiGO": "Level/UI/Joystick" } ],
              "children": [
                { "name": "Joystick", "tag": "_Joystick", "components": [
                  { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                  { "type": "FloatingJoystick", "deadZone": 0, "handleRange": 1 } ] },
                { "name": "GamePanel", "components": [ { "type": "UiPanel", "_uiPanelType": "GamePanel" } ] },
                { "name": "FailPanel", "active": false, "components": [ { "type": "UiPanel", "_uiPanelType": "FailPanel" } ] }
              ] },
            { "name": "Main Camera", "tag": "MainCamera", "position": [0, 14, -12], "rotation": [50, 0, 0],
              "components": [ { "type": "Camera" } ] },
            { "name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
              "components": [ { "type": "BoxCollider", "size": [200, 1, 200] } ] },
            { "name": "Player", "template": "templates/Player.json", "components": )" +
                                 playerOverrides + R"( }
          ] })";
        engine::LoadContext ctx("player test level", world->data());
        engine::GameObject* root = world->data()->BuildObjectTree(nlohmann::json::parse(text), ctx, "", false);
        std::string errors;
        for (const auto& e : ctx.errors()) errors += e + "\n";
        ASSERT_NE(root, nullptr) << errors;
        world->scenes().AddRoot(root);
        world->RunFrames(1);
        player = LevelReferences::Instance()->Player();
        ASSERT_NE(player, nullptr);
    }

    /// Puts a finger on the joystick and pushes it `offsetPixels` away (75 px is a full push).
    /// The first touch also starts the level.
    void Push(glm::vec2 offsetPixels) {
        if (!_fingerDown) world->touch().InjectDown(0, kTouchPoint);
        _fingerDown = true;
        world->touch().InjectMove(0, kTouchPoint + offsetPixels);
    }
    void Lift() {
        world->touch().InjectUp(0);
        _fingerDown = false;
        world->RunFrames(1);
    }

    /// Seconds of headless frames.
    void RunSeconds(float seconds) { world->RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    /// Parameterised test names hold slashes.
    static std::string Sanitized(std::string name) {
        for (char& ch : name)
            if (ch == '/') ch = '_';
        return name;
    }

    static constexpr glm::vec2 kTouchPoint{270.0f, 480.0f};

    std::filesystem::path saveDir;
    std::unique_ptr<engine::World> world;
    engine::LogCapture log;
    Player* player = nullptr;

private:
    bool _fingerDown = false;
};
