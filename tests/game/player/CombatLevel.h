/*
 * Gives combat tests a fixture whose level is assembled as JSON in memory and built by the same
 * loader that reads level files. SetUp makes a world with its own save folder and resets the state
 * that outlives a world. A test then calls BuildLevel, which builds the tree, adds it to the
 * scene, bakes the navmesh, runs one frame and fills the handles. Until that call the handles are
 * null or, after Restart, point into the world that is gone.
 */
#pragma once
// A small fighting level built from designer data the way a level file writes it: the
// shipped character (with a brain stack, a range and an attack system), zombies from the
// shipped template with health and a flashing body, the brain pool on the shipped brain
// template, a finish button, a real save record and a baked navmesh.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/DataLibrary.h"
#include "engine/data/LoadContext.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "game/GameComponents.h"
#include "game/core/DataFault.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/core/SaveManager.h"
#include "game/player/Brain.h"
#include "game/player/Player.h"
#include "game/player/PlayerRange.h"
#include "game/player/PlayerStack.h"
#include "game/player/PlayerStackSlot.h"
#include "game/ui/UiManagerSystem.h"
#include "game/weapons/PlayerAttackSystem.h"
#include "game/weapons/PoolManager.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieContorller.h"
#include "game/zombies/ZombieHealth.h"

namespace combattest {

using engine::GameObject;
using nlohmann::json;

class CombatLevel : public ::testing::Test {
protected:
    // Goes into the range's sphere collider below, so tests can place zombies inside or outside it
    // by this number.
    static constexpr float kRangeRadius = 3.0f;
    // Written into each zombie's entry in place of whatever the template holds, so a test can work
    // out damage from a known start.
    static constexpr int kZombieHealth = 30;

    struct Options {
        /// Copies the brain pool makes up front; -1 leaves the pool manager without a brain pool.
        int brainPool = 30;
        /// Extra objects under the level root, as a level file lists them.
        json extra = json::array();
    };

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test processes that run side by side out of each other's folders.
        // Names of parameterised tests contain slashes, which would otherwise split the folder
        // name into a deeper path.
        std::string name = std::string("hh-combat-") + info->test_suite_name() + "-" + info->name() + "-" + std::to_string(::getpid());
        for (char& ch : name)
            if (ch == '/') ch = '_';
        saveDir = std::filesystem::temp_directory_path() / name;
        // Clears a folder left by an earlier run that ended before TearDown, so the record starts
        // from nothing.
        std::filesystem::remove_all(saveDir);
        engine::Log::SetEchoToStderr(false);
        // Haptics and data faults are kept outside the world, so they are cleared here, before the
        // new world can add to them.
        engine::Haptics::Clear();
        DataFault::Forget();
        engine::WorldOptions options;
        options.dataDir = HORDEHAUL_SOURCE_DATA_DIR;
        options.saveDir = saveDir.string();
        options.registerGameComponents = RegisterGameComponents;
        world = std::make_unique<engine::World>(options);
        std::vector<std::string> scenes;
        std::string error;
        ASSERT_TRUE(world->data()->LoadBuildList(scenes, error)) << error;
        // The level never goes through the start scene, so the physics settings are taken from the
        // build settings here. The scene list loaded above is not used for anything else.
        ASSERT_TRUE(world->physics().Configure((*world->data()->buildSettings())["physics"], error)) << error;
        // A fixed seed gives each run the same random numbers, so results that depend on them
        // repeat.
        engine::Random::InitState(12345);
        LevelManager::CurrentLevelState = LevelState::LevelOpened;
    }

    void TearDown() override {
        // The world goes first, so nothing in it can still be using the save folder when that is
        // removed.
        world.reset();
        engine::Time::SetTimeScale(1.0f);
        LevelManager::CurrentLevelState = LevelState::LevelOpened;
        std::filesystem::remove_all(saveDir);
        engine::Log::SetEchoToStderr(true);
    }

    /// A fresh world, for tables of cases that each need their own level.
    void Restart() {
        // Both steps run in full, so the save folder is emptied as well. Call BuildLevel again
        // before using a handle, as the old ones point into the destroyed world.
        TearDown();
        SetUp();
    }

    // `at` is the point on the ground, and the entry is placed 1 m above it: (2, 0, 4) becomes (2,
    // 1, 4). The index makes the name unique, which the renderer path needs in order to find this
    // zombie's own model.
    static json ZombieEntry(int i, glm::vec3 at) {
        const std::string name = "Z" + std::to_string(i);
        return {{"name", name},
                {"template", "templates/Zombie.json"},
                {"position", {at.x, at.y + 1.0f, at.z}},
                {"components",
                 {{{"type", "ZombieHealth"}, {"_initHealth", kZombieHealth}},
                  {{"type", "ZombieRenderer"},
                   {"_renderer", "Level/Zombies/" + name + "/Model"},
                   {"_normalMaterial", {{"color", {0.36, 0.62, 0.28}}}},
                   {"_hitMaterial", {{"color", {1, 1, 1}}, {"emission", {0.8, 0.8, 0.8}}}}}}}};
    }

    void BuildLevel(const std::vector<glm::vec3>& zombiesAt) { BuildLevel(zombiesAt, Options{}); }
    void BuildLevel(const std::vector<glm::vec3>& zombiesAt, const Options& options) {
        json pools = json::array();
        // Zero still makes a pool, only with no copies prepared; a negative number leaves the
        // entry out altogether.
        if (options.brainPool >= 0)
            pools.push_back({{"objectTemplate", "templates/pooled/Brain.json"},
                             {"maximumInstances", options.brainPool},
                             {"poolType", "Brain"}});
        json horde = json::array();
        for (size_t i = 0; i < zombiesAt.size(); ++i) horde.push_back(ZombieEntry(static_cast<int>(i), zombiesAt[i]));
        // Components refer to other objects by path from the root, such as
        // Level/Player/Stack/Start, so renaming or moving an object here means changing those
        // paths too. The floor box is 1 m thick and centred at -0.5, which puts its top at y = 0.
        // The finish button starts inactive, so a test can see when the game shows it.
        json level = {
            {"name", "Level"},
            {"components", {{{"type", "LevelReferences"}}}},
            {"children",
             {{{"name", "SaveManager"},
               {"components",
                {{{"type", "SaveManager"},
                  {"_weaponUpgradeSettings", "settings/WeaponUpgradeSettings.json"},
                  {"_playerUpgradeSettings", "settings/PlayerUpgradeSettings.json"}}}}},
              {{"name", "LevelManager"}, {"components", {{{"type", "LevelManager"}}}}},
              {{"name", "PoolManager"}, {"components", {{{"type", "PoolManager"}, {"pools", pools}}}}},
              {{"name", "UI"},
               {"components", {{{"type", "Canvas"}}, {{"type", "UiManagerSystem"}, {"FinishButton", "Level/UI/FinishButton"}}}},
               {"children", {{{"name", "FinishButton"}, {"active", false}}}}},
              {{"name", "Ground"},
               {"components", {{{"type", "NavMeshSurface"}, {"size", {40, 0, 40}}}}},
               {"children",
                {{{"name", "Floor"}, {"layer", "Ground"}, {"position", {0, -0.5, 0}},
                  {"components", {{{"type", "BoxCollider"}, {"size", {40, 1, 40}}}}}}}}},
              {{"name", "Player"},
               {"template", "templates/Player.json"},
               {"components",
                {{{"type", "PlayerAttackSystem"}},
                 {{"type", "PlayerStack"},
                  {"_stackParent", "Level/Player/Stack"},
                  {"_startPos", "Level/Player/Stack/Start"},
                  {"_distanceBetweenColumns", 0.15},
                  {"_distanceBetweenRows", 0.2},
                  {"_distanceBeyweewnStacks", 0.3},
                  {"_slotTemplate", "templates/PlayerStackSlot.json"}}}},
               {"children",
                {{{"name", "Stack"}, {"position", {0, 1.0, -0.5}}, {"children", {{{"name", "Start"}, {"position", {-0.2, 0, 0.15}}}}}},
                 {{"name", "Range"},
                  {"position", {0, 1, 0}},
                  {"components",
                   {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", kRangeRadius}},
                    {{"type", "PlayerRange"}, {"_playerWeaponRadiusSettings", "settings/PlayerWeaponRadiusSettings.json"}}}}}}}},
              {{"name", "Zombies"}, {"components", {{{"type", "ZombieContorller"}}}}, {"children", horde}}}}};
        // Extras are added last and directly below Level, so their paths start with Level/ and the
        // order of the objects above does not change.
        for (const json& extra : options.extra) level["children"].push_back(extra);

        engine::LoadContext ctx("combat test level", world->data());
        // The empty pointer makes faults count from the level object itself, as in /children/0.
        GameObject* root = world->data()->BuildObjectTree(level, ctx, "", false);
        std::string errors;
        for (const auto& e : ctx.errors()) errors += e + "\n";
        ASSERT_NE(root, nullptr) << errors;
        // The root has to be in the active scene before the nav call below, which bakes from that
        // scene. It is called by hand because no scene file is loaded here.
        world->scenes().AddRoot(root);
        world->nav().OnSceneLoaded(world->scenes().activeScene());
        ASSERT_TRUE(world->nav().hasMesh()) << world->nav().lastBakeError();
        // The components get one frame to start up and register before LevelReferences and the
        // controller's zombie list are read.
        world->RunFrames(1);
        player = LevelReferences::Instance()->Player();
        ASSERT_NE(player, nullptr);
        stack = player->PlayerStack();
        range = player->PlayerRange();
        attack = player->PlayerAttackSystem();
        ASSERT_TRUE(stack && range && attack);
        controller = LevelReferences::Instance()->ZombieContorller();
        // A test that restarts builds several levels, and pointers from the last one must not stay
        // in the list.
        zombies.clear();
        for (const auto& z : controller->Zombies()) zombies.push_back(z.Get());
        // Found through the tree from the root, which also works while the button is inactive.
        engine::Transform* button = root->transform().Find("UI/FinishButton");
        ASSERT_NE(button, nullptr);
        finishButton = &button->gameObject();
    }

    // Adding a half rounds to the nearest frame at 60 a second. 0.1 s gives 6 frames even if the
    // float product falls just short of 6.
    void Seconds(float seconds) { world->RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    /// Brains handed out by the pool right now (lying, carried or flying).
    static int ActiveBrains() { return static_cast<int>(engine::FindObjectsOfType<Brain>().size()); }
    static int PooledBrains() {
        PoolManager::ObjectPool* pool = PoolManager::Instance()->GetObjectPool(Pools::Types::Brain);
        // Counts the copies waiting in the pool. A level built with brainPool -1 has no pool,
        // which reads as zero.
        return pool ? static_cast<int>(pool->passiveObjectsDictionary.size()) : 0;
    }

    /// A brain from the pool standing on the ground beside the character, close enough for
    /// its pickup trigger to touch the character's body but not its solid shape.
    Brain* BrainBeside(float side = 0.7f, bool withTimer = false) {
        GameObject* go = PoolManager::Instance()->Spawn(Pools::Types::Brain, nullptr);
        Brain* brain = go->GetComponent<Brain>();
        // With the character at the origin and the default side, the brain stands at (0.7, 0.2,
        // 0). A negative side puts it on the other flank.
        brain->Rigidbody()->SetPosition(player->transform().position() + glm::vec3(side, 0.2f, 0.0f));
        if (withTimer) brain->DisablePickingWithTimer();
        return brain;
    }

    static void Kill(Zombie* zombie, std::function<void()> deathSequence = {}) {
        // Goes through the health component instead of destroying the object, so the zombie dies
        // as it does in play; the optional callback is handed on with it.
        zombie->ZombieHealth()->SetHealth(0, std::move(deathSequence));
    }

    std::filesystem::path saveDir;
    std::unique_ptr<engine::World> world;
    engine::LogCapture log;
    // None of these pointers owns its object; the world does, and BuildLevel fills them in.
    Player* player = nullptr;
    PlayerStack* stack = nullptr;
    PlayerRange* range = nullptr;
    PlayerAttackSystem* attack = nullptr;
    ZombieContorller* controller = nullptr;
    // A snapshot taken when the level is built, in the controller's order. A zombie destroyed
    // later is not taken out, so its pointer must not be used after that.
    std::vector<Zombie*> zombies;
    GameObject* finishButton = nullptr;
};

}  // namespace combattest
