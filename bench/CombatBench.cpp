#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/DataLibrary.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "game/GameComponents.h"
#include "game/core/GameStarter.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/player/Brain.h"
#include "game/player/Player.h"
#include "game/player/PlayerStack.h"
#include "game/player/PlayerStackSlot.h"
#include "game/weapons/PlayerAttackSystem.h"
#include "game/weapons/PoolManager.h"
#include "game/weapons/Weapon.h"
#include "game/zombies/ZombieContorller.h"

// A fighting frame: the shipped character, wielding the minigun-wheelchair craft (three
// bullets an attack event), stands in the middle of a horde of shipped zombies. Bullets fly
// from the pools, hits kill, each kill throws three brains, the character walks a slow
// circle over them and stacks what it touches, and a sell step empties the stack every
// second the way the sell place would. Frames are the headless 1/60 s.
//
// The pools are grown past the warm-up's peak before timing starts, so "pool_growth" counts
// the copies any pool had to make while timed: it should stay 0.

namespace {

constexpr float kSpacing = 1.6f;
constexpr float kClearing = 5.0f;  // no zombie starts closer to the character
constexpr float kGroundSide = 160.0f;
constexpr int kWarmUpFrames = 120;
constexpr int kSellEveryFrames = 60;

int CreatedByPools() {
    int created = 0;
    if (PoolManager* pools = PoolManager::Instance())
        for (const PoolManager::ObjectPool& p : pools->pools) created += p.CreatedInstances();
    return created;
}

/// Hands out and takes back `spare` more copies than the pool holds idle now, so the pool
/// covers a peak that high above today's.
void GrowPool(Pools::Types kind, int spare) {
    PoolManager* pools = PoolManager::Instance();
    std::vector<engine::GameObject*> taken;
    for (int i = 0; i < spare; ++i)
        if (engine::GameObject* copy = pools->Spawn(kind, nullptr)) taken.push_back(copy);
    for (engine::GameObject* copy : taken) pools->Despawn(kind, copy);
}

/// What the sell place does, without the flight: every carried brain back to the pool.
/// Returns how many it took off the stack.
int EmptyStack(Player& player) {
    PlayerStack* stack = player.GetComponent<PlayerStack>();
    if (!stack) return 0;
    int sold = 0;
    for (const auto& ref : stack->PlayerStackSlots())
        if (PlayerStackSlot* slot = ref.Get(); slot && slot->Brain) {
            Brain* brain = slot->Brain.Get();
            brain->ResetObject();
            PoolManager::Instance()->Despawn(Pools::Types::Brain, &brain->gameObject());
            slot->Brain = {};
            ++sold;
        }
    return sold;
}

void BM_CombatFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Log::SetEchoToStderr(false);
    LevelManager::SetCurrentLevelState(LevelState::LevelOpened);
    const std::filesystem::path saveDir = std::filesystem::temp_directory_path() / "hh-combat-bench";
    std::filesystem::remove_all(saveDir);
    engine::WorldOptions options;
    options.dataDir = HORDEHAUL_SOURCE_DATA_DIR;
    options.saveDir = saveDir.string();
    options.registerGameComponents = RegisterGameComponents;
    engine::World world(options);
    std::string error;
    // The start scene brings up the save, the pools and the UI; its starter must not open level 1.
    if (!world.Boot(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (GameStarter* starter : engine::FindObjectsOfType<GameStarter>()) engine::Destroy(&starter->gameObject());
    auto playerTemplate = world.data()->Template("templates/Player.json", error);
    auto zombieTemplate = playerTemplate ? world.data()->Template("templates/Zombie.json", error) : nullptr;
    if (!zombieTemplate) {
        state.SkipWithError(error.c_str());
        return;
    }

    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(engine::LayerMask::NameToLayer("Ground"));
    ground->AddComponent<engine::NavMeshSurface>()->SetSize({kGroundSide, 0, kGroundSide});
    auto* floor = ground->AddComponent<engine::BoxCollider>();
    floor->SetSize({kGroundSide, 1, kGroundSide});
    floor->SetCenter({0, -0.5f, 0});

    engine::GameObject* level = engine::GameObject::Create("Level");
    level->SetActive(false);
    level->AddComponent<LevelReferences>();
    engine::GameObject* body = engine::Instantiate(*playerTemplate, &level->transform());
    body->SetName("Player");
    engine::GameObject* horde = engine::GameObject::Create("Zombies");
    horde->transform().SetParent(&level->transform(), false);
    horde->AddComponent<ZombieContorller>();
    // A square of zombies round a clearing, so the character has a target on every side.
    int placed = 0;
    for (int ring = 0; placed < count; ++ring) {
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))) + 4 + ring;
        for (int i = 0; i < side * side && placed < count; ++i) {
            const float x = (i % side - side / 2) * kSpacing, z = (i / side - side / 2) * kSpacing;
            if (std::sqrt(x * x + z * z) < kClearing) continue;
            engine::GameObject* z0 = engine::Instantiate(*zombieTemplate, &horde->transform());
            z0->transform().SetPosition({x, 0, z});
            ++placed;
        }
    }
    level->SetActive(true);
    world.nav().OnSceneLoaded(world.scenes().activeScene());
    if (!world.nav().hasMesh()) {
        state.SkipWithError(world.nav().lastBakeError().c_str());
        return;
    }

    world.RunFrames(1);  // the record loads and the character starts
    Player* player = body->GetComponent<Player>();
    PlayerAttackSystem* attack = player ? player->PlayerAttackSystem() : nullptr;
    if (!attack || !PoolManager::Instance()) {
        state.SkipWithError("the character has no attack system or the start scene no pools");
        return;
    }
    attack->SetActiveWeapon(std::make_shared<WeaponCraft>(WeaponCraftType::MinigunWheelChair));
    attack->AllowAttack();
    LevelManager::OnLevelStarted.Raise();
    LevelManager::SetCurrentLevelState(LevelState::LevelStarted);

    int frame = 0;
    int stacked = 0;
    auto frameOnce = [&] {
        // A slow circle, facing the way it walks, as the joystick would turn it.
        const float t = frame / 60.0f, r = 2.5f, w = 0.5f;
        const glm::vec3 at(r * std::cos(t * w), 0, r * std::sin(t * w));
        const glm::vec3 ahead(-std::sin(t * w), 0, std::cos(t * w));
        body->transform().SetPosition(at);
        body->transform().LookAt(at + ahead, glm::vec3(0, 1, 0));
        if (++frame % kSellEveryFrames == 0) stacked += EmptyStack(*player);
        world.RunFrames(1);
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frameOnce();
    // Cover the peak: what the warm-up used, and as much again.
    for (Pools::Types kind : {Pools::Types::MinigunWheelChairBullet, Pools::Types::Brain})
        if (const PoolManager::ObjectPool* p = PoolManager::Instance()->GetObjectPool(kind))
            GrowPool(kind, kind == Pools::Types::Brain ? p->CreatedInstances() + 3 * count / 4 + 60 : p->CreatedInstances() + 32);
    const int startCount = horde->GetComponent<ZombieContorller>()->StartCount();
    const int createdBefore = CreatedByPools();
    const int aliveBefore = static_cast<int>(horde->GetComponent<ZombieContorller>()->Zombies().size());
    stacked = 0;

    for (auto _ : state) frameOnce();

    const int alive = static_cast<int>(horde->GetComponent<ZombieContorller>()->Zombies().size());
    state.counters["zombies"] = count;
    state.counters["kills_timed"] = aliveBefore - alive;
    state.counters["kills"] = startCount - alive;
    state.counters["pool_growth"] = CreatedByPools() - createdBefore;
    state.counters["brains_stacked"] = stacked;
    state.counters["pairs"] = world.physics().contactPairCount();
    LevelManager::SetCurrentLevelState(LevelState::LevelOpened);
    engine::Log::SetEchoToStderr(true);
    std::filesystem::remove_all(saveDir);
}
// Five seconds of fighting after the warm-up, at every size.
BENCHMARK(BM_CombatFrame)->Arg(25)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
