/*
 * Fills a pool of three copies from a recipe that counts its builds, then checks spawning,
 * returning and survival across scene loads. The manager builds its copies when it enters the
 * world, and Spawn takes from those before it builds another. Despawn puts a copy back under the
 * container of its kind. The tests reach the manager through its single instance, which the
 * fixture's set-up has to create first.
 */
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneManager.h"
#include "game/weapons/PoolManager.h"

using namespace engine;

namespace {

class BrainRecipe : public ObjectTemplate {
public:
    // The offset of 5 upwards gives the copies a position different from the origin and from any
    // holder, so a test can tell whether Spawn kept or replaced it.
    GameObject* BuildDetached() const override {
        ++built;
        GameObject* go = GameObject::CreateDetached("Brain");
        go->transform().SetLocalPosition({0, 5, 0});
        return go;
    }
    const std::string& name() const override { return _name; }
    // Mutable because BuildDetached is const yet has to count its calls.
    mutable int built = 0;
    std::string _name = "Brain";
};

class PoolFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The test and the pool share this recipe, so the count read in a test is that of the
        // copies the pool has built.
        recipe = std::make_shared<BrainRecipe>();
        GameObject* go = GameObject::CreateDetached("PoolManager");
        auto* manager = go->AddComponent<PoolManager>();
        PoolManager::ObjectPool pool;
        pool.objectTemplate = recipe;
        pool.maximumInstances = 3;
        pool.poolType = Pools::Types::Brain;
        manager->pools.push_back(pool);
        // The pool list is filled before this call, because the copies are built as the manager
        // enters the world.
        world.scenes().AddRoot(go);
    }
    World world;
    std::shared_ptr<BrainRecipe> recipe;
    LogCapture log;
};

}  // namespace

TEST_F(PoolFixture, HandsOutPrecreatedCopiesThenGrowsWithALogLine) {
    ASSERT_NE(PoolManager::Instance(), nullptr);
    EXPECT_EQ(recipe->built, 3);
    EXPECT_NE(FindGameObject("[Brain]"), nullptr) << "the container is named after the kind";
    // The growth message is expected, so it is kept off the console; the capture still receives
    // it.
    Log::SetEchoToStderr(false);
    std::vector<GameObject*> taken;
    for (int i = 0; i < 3; ++i) taken.push_back(PoolManager::Instance()->Spawn(Pools::Types::Brain, nullptr));
    EXPECT_EQ(recipe->built, 3);
    EXPECT_FALSE(log.Contains("passiveObjectsDictionary is empty"));
    // The three prepared copies are out, so this call has to build the fourth and log that it did.
    GameObject* fourth = PoolManager::Instance()->Spawn(Pools::Types::Brain, nullptr);
    Log::SetEchoToStderr(true);
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(fourth->activeSelf());
    EXPECT_EQ(recipe->built, 4);
    EXPECT_TRUE(log.Contains("PoolManager: Brain - passiveObjectsDictionary is empty. Instantiating new one."));
    EXPECT_EQ(PoolManager::Instance()->Spawn(Pools::Types::ArrowBow, nullptr), nullptr) << "no pool, no copy";
}

TEST_F(PoolFixture, DespawnTwiceKeepsOneEntryAndParentsFollowTheRules) {
    PoolManager* pools = PoolManager::Instance();
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition({10, 0, 0});
    // The copy sits at (0, 5, 0) and the holder at (10, 0, 0). Keeping the local position instead
    // of the world one would put it at (10, 5, 0).
    GameObject* brain = pools->Spawn(Pools::Types::Brain, &holder->transform());
    EXPECT_EQ(brain->transform().parent(), &holder->transform());
    EXPECT_EQ(brain->transform().position(), glm::vec3(0, 5, 0)) << "reparenting keeps the world position";
    GameObject* loose = pools->Spawn(Pools::Types::Brain, nullptr);
    EXPECT_EQ(loose->transform().parent()->gameObject().name(), "[Brain]");

    auto* pool = pools->GetObjectPool(Pools::Types::Brain);
    // Two of the three copies are out, so one is left here and the count must end at 2, not 3,
    // after the double return.
    const size_t before = pool->passiveObjectsDictionary.size();
    pools->Despawn(Pools::Types::Brain, brain);
    pools->Despawn(Pools::Types::Brain, brain);
    EXPECT_EQ(pool->passiveObjectsDictionary.size(), before + 1);
    EXPECT_FALSE(brain->activeSelf());

    // An explicit position replaces the one the recipe gave the copy.
    GameObject* atOrigin = pools->Spawn(Pools::Types::Brain, glm::vec3(0), glm::vec3(0), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(atOrigin->transform().position(), glm::vec3(0));
}

TEST_F(PoolFixture, ASecondManagerRemovesItselfAndPoolsSurviveASceneSwitch) {
    PoolManager* first = PoolManager::Instance();
    GameObject* second = GameObject::Create("Second");
    second->AddComponent<PoolManager>();
    // The second manager is removed with its whole object, and this needs a frame to take effect.
    world.RunFrames(1);
    EXPECT_EQ(PoolManager::Instance(), first);
    EXPECT_EQ(FindGameObject("Second"), nullptr);

    // Only the manager is marked here, yet the containers that hold the copies must be kept as
    // well.
    DontDestroyOnLoad(&first->gameObject());
    // The builder succeeds without adding any object, so whatever is found after the load has
    // survived from before.
    world.scenes().SetBuilder([](const std::string&, std::vector<GameObject*>&, std::string&) { return true; });
    world.scenes().SetBuildList({"empty"});
    ASSERT_TRUE(world.scenes().LoadSceneNow(0));
    EXPECT_NE(FindGameObject("[Brain]"), nullptr) << "containers are kept across scene loads";
    EXPECT_NE(PoolManager::Instance()->Spawn(Pools::Types::Brain, nullptr), nullptr);
}
