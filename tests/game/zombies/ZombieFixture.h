#pragma once
// A small level built in code around the shipped zombie template: flat walkable ground,
// the level's references with a character and a zombie controller, and the zombies below
// it. The character stands still (no controller), so tests move it by hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/DataLibrary.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/GameComponents.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/core/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHealth.h"
#include "game/ui/UiManagerSystem.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieContorller.h"
#include "game/zombies/ZombieMovement.h"

namespace zombietest {

using engine::GameObject;

class ZombieFixture : public ::testing::Test {
protected:
    static constexpr int kFullHealth = 100;

    void SetUp() override {
        zombies.clear();
        sleepers.clear();
        LevelManager::SetCurrentLevelState(LevelState::LevelOpened);
        engine::Haptics::Clear();
        engine::Log::SetEchoToStderr(false);
        engine::WorldOptions options;
        options.dataDir = HORDEHAUL_SOURCE_DATA_DIR;
        options.registerGameComponents = RegisterGameComponents;
        world = std::make_unique<engine::World>(options);
        std::vector<std::string> scenes;
        std::string error;
        ASSERT_TRUE(world->data()->LoadBuildList(scenes, error)) << error;  // layer names for the template
        zombieTemplate = world->data()->Template("templates/Zombie.json", error);
        ASSERT_TRUE(zombieTemplate) << error;
    }
    void TearDown() override {
        world.reset();
        LevelManager::SetCurrentLevelState(LevelState::LevelOpened);
        engine::Log::SetEchoToStderr(true);
    }

    /// Ground, a character at `playerAt` and zombies at `zombiesAt` (and switched off at
    /// `sleepersAt`), all created at once as a level scene would be, then the navmesh baked.
    void BuildLevel(glm::vec3 playerAt, const std::vector<glm::vec3>& zombiesAt,
                    const std::vector<glm::vec3>& sleepersAt = {}) {
        GameObject* ground = GameObject::Create("Ground");
        ground->AddComponent<engine::NavMeshSurface>()->SetSize({30, 0, 30});
        GameObject* floor = GameObject::Create("Floor");
        floor->transform().SetParent(&ground->transform(), false);
        floor->transform().SetLocalPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->SetSize({30, 1, 30});

        // The save record the character's full health comes from, held in memory.
        GameObject* save = GameObject::Create("SaveManager");
        auto* saveManager = save->AddComponent<SaveManager>();
        saveManager->SetEnabled(false);  // no Start: nothing is loaded from or written to disk
        auto upgrades = std::make_shared<PlayerUpgradeSettings>();
        upgrades->MaxHealth = {{0, kFullHealth, 0}};
        saveManager->SaveState.PlayerUpgradeSettings = upgrades;

        GameObject* ui = GameObject::Create("UI");
        uiManager = ui->AddComponent<Zanthe::UiSystem::UiManagerSystem>();
        damageIndicator = GameObject::Create("DamageIndicator");
        damageIndicator->transform().SetParent(&ui->transform(), false);
        damageIndicator->SetActive(false);
        uiManager->DamageIndicator = damageIndicator;

        level = GameObject::Create("Level");
        level->SetActive(false);  // creation steps run once the whole tree is there
        level->AddComponent<LevelReferences>();

        GameObject* body = Child(level, "Player");
        body->SetTag("_Player");
        body->SetLayer(world->data()->LayerIndex("Player"));
        body->transform().SetPosition(playerAt);
        auto* rb = body->AddComponent<engine::Rigidbody>();
        rb->SetIsKinematic(true);
        auto* capsule = body->AddComponent<engine::CapsuleCollider>();
        capsule->SetCenter({0, 1, 0});
        capsule->SetRadius(0.5f);
        capsule->SetHeight(2.0f);
        if (withPlayerController) body->AddComponent<PlayerController>();
        player = body->AddComponent<Player>();
        health = body->AddComponent<PlayerHealth>();
        // Chest high, as on the character's template: level with a zombie's middle.
        GameObject* target = Child(body, "ZombieTarget");
        target->transform().SetLocalPosition({0, 1, 0});
        player->ZombieTargetPos = &target->transform();

        GameObject* horde = Child(level, "Zombies");
        controller = horde->AddComponent<ZombieContorller>();
        for (const glm::vec3& at : zombiesAt) {
            GameObject* z = engine::Instantiate(*zombieTemplate, &horde->transform());
            z->transform().SetPosition(at);
            zombies.push_back(z->GetComponent<Zombie>());
        }
        for (const glm::vec3& at : sleepersAt) {
            GameObject* z = engine::Instantiate(*zombieTemplate, &horde->transform());
            z->transform().SetPosition(at);
            z->SetActive(false);
            sleepers.push_back(z);
        }
        level->SetActive(true);
        world->nav().OnSceneLoaded(world->scenes().activeScene());
        ASSERT_TRUE(world->nav().hasMesh()) << world->nav().lastBakeError();
    }

    static GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetParent(&parent->transform(), false);
        return go;
    }

    /// As the first touch does: subscribers run, then the state is stored.
    static void StartLevel() {
        LevelManager::OnLevelStarted.Raise();
        LevelManager::SetCurrentLevelState(LevelState::LevelStarted);
    }

    void Seconds(float seconds) { world->RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static glm::vec3 At(const Zombie* zombie) { return zombie->transform().position(); }
    static float FlatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
    glm::vec3 PlayerAt() const { return player->transform().position(); }
    int Bites() const {
        int n = 0;
        for (const auto& played : engine::Haptics::Played())
            if (played == "MediumImpact") ++n;
        return n;
    }

    /// A fresh world, for tables of cases that each need their own level.
    void Restart() {
        TearDown();
        SetUp();
    }

    /// The character's controller reads the shared movement input; only tests of what
    /// hits do to it add one.
    bool withPlayerController = false;
    std::unique_ptr<engine::World> world;
    std::shared_ptr<const engine::ObjectTemplate> zombieTemplate;
    GameObject* level = nullptr;
    Player* player = nullptr;
    PlayerHealth* health = nullptr;
    ZombieContorller* controller = nullptr;
    Zanthe::UiSystem::UiManagerSystem* uiManager = nullptr;
    GameObject* damageIndicator = nullptr;
    std::vector<Zombie*> zombies;
    std::vector<GameObject*> sleepers;
};

}  // namespace zombietest
