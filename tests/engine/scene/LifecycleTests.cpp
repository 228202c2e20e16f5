/*
 * Checks when a World calls component hooks: on creation, activation, destruction, scene switches
 * and teardown, and in which order updates are dispatched. Recorder components append "label.Hook"
 * to the vector behind g_log, and the tests compare that vector with an exact sequence or look for
 * single entries in it. Creation and activation hooks run inside the call that causes them, while
 * Start, Update, deferred destruction and requested scene loads need RunFrames. Many tests
 * therefore run a frame to get the first Start out of the way and clear the log before the part
 * they examine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

namespace {

// Null means that nothing is recorded. Whoever sets it must reset it before the vector it points
// to goes away.
std::vector<std::string>* g_log = nullptr;

/// Writes every hook it receives as "name.Hook" into the test's log.
class Recorder : public Component {
public:
    std::string label = "r";
    int order = 0;
    // Lower values update earlier; components with equal values follow hierarchy order.
    int ExecutionOrder() const override { return order; }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void FixedUpdate() override {}
    void Update() override { Say("Update"); }
    void LateUpdate() override {}
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
    void Say(const char* hook) {
        if (g_log) g_log->push_back(label + "." + hook);
    }
};

// Label and order are set before the component is attached, because attaching to an active object
// runs Awake and OnEnable before AddComponent returns, and those entries would otherwise carry the
// default label "r". The object takes ownership; the returned pointer is only for access.
Recorder* AddRecorder(GameObject* go, std::string label, int order = 0) {
    auto r = std::make_unique<Recorder>();
    r->label = std::move(label);
    r->order = order;
    return static_cast<Recorder*>(go->AddComponent(std::move(r)));
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    // Runs before the members are destroyed, so the hooks that fire while the fixture's world is
    // torn down are not recorded. Tests that want those entries build their own World in an inner
    // block.
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
    World world;
};

/// Recipe-built template, standing in for a template file.
class RecorderTemplate : public ObjectTemplate {
public:
    // Everything is built detached, so no hook runs yet and labels may still be set after
    // AddComponent. Awake and OnEnable follow when Instantiate brings the tree into the scene.
    GameObject* BuildDetached() const override {
        GameObject* root = GameObject::CreateDetached("Spawned");
        auto* r = root->AddComponent<Recorder>();
        r->label = "spawned";
        GameObject* child = GameObject::CreateDetached("Child");
        child->transform().SetParent(&root->transform(), false);
        auto* c = child->AddComponent<Recorder>();
        c->label = "child";
        root->transform().SetLocalPosition({1, 2, 3});
        return root;
    }
    const std::string& name() const override { return _name; }
    std::string _name = "Spawned";
};

}  // namespace

// Awake and OnEnable come from AddRecorder itself, Start and the first Update from frame one, the
// second Update from frame two. Destroy only marks the object, so frame three gives it no Update
// and ends with OnDisable and OnDestroy.
TEST_F(LifecycleTest, HooksRunInOrderAcrossTheFirstFrames) {
    GameObject* go = GameObject::Create("A");
    AddRecorder(go, "a");
    world.RunFrames(2);
    Destroy(go);
    world.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update",
                                             "a.OnDisable", "a.OnDestroy"}));
}

// The values are 10, -5, 0 and 0. The two zeros are settled by hierarchy, so "plain" on First
// precedes "plain2" on Second, although "late" was added to First before it.
TEST_F(LifecycleTest, ExecutionOrderThenHierarchyOrder) {
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    AddRecorder(first, "late", 10);
    AddRecorder(second, "early", -5);
    AddRecorder(first, "plain");
    AddRecorder(second, "plain2");
    world.RunFrames(1);
    log.clear();
    world.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"early.Update", "plain.Update", "plain2.Update", "late.Update"}));
}

TEST_F(LifecycleTest, CreationWaitsForFirstActivationThroughAnAncestor) {
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&parent->transform());
    auto* r = AddRecorder(child, "c");
    // The component is already enabled and its ancestor is still inactive, so this call must not
    // set off the creation steps.
    r->SetEnabled(true);
    world.RunFrames(1);
    EXPECT_TRUE(log.empty()) << "an object created inactive waits for its first activation";
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    world.RunFrames(1);
    // Awake and Start each appear once although the object was activated twice; only OnEnable
    // repeats. Start waits for the frame, so the off and on switch before it does not produce a
    // second one.
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable", "c.Start",
                                             "c.Update"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotEnableOrStart) {
    GameObject* go = GameObject::Create("A");
    AddRecorder(go, "r");
    log.clear();
    // Built detached so that the component can be disabled before AddRoot runs its creation steps.
    // On a live object AddComponent would already have called OnEnable.
    GameObject* other = GameObject::CreateDetached("B");
    auto* d = other->AddComponent<Recorder>();
    d->label = "d";
    d->SetEnabled(false);
    world.scenes().AddRoot(other);
    world.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"d.Awake", "r.Start", "r.Update"}));
    log.clear();
    d->SetEnabled(true);
    world.RunFrames(1);
    // SetEnabled calls OnEnable at once, before the frame. The overdue Start then runs ahead of
    // the updates, so it precedes even r.Update, whose object comes first in the hierarchy.
    EXPECT_EQ(log, (std::vector<std::string>{"d.OnEnable", "d.Start", "r.Update", "d.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsEmptyAfterTheFrame) {
    GameObject* go = GameObject::Create("Doomed");
    auto* r = AddRecorder(go, "d");
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&go->transform());
    Ref<GameObject> ref(go);
    Ref<Recorder> compRef(r);
    Ref<GameObject> childRef(child);
    world.RunFrames(1);
    log.clear();

    // Marking hides the object from finds at once, but the memory stays valid until the frame
    // ends, which is why go may still be read on the next lines. The Refs turn empty only when the
    // object is really gone.
    Destroy(go);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    EXPECT_TRUE(go->IsMarkedForDestroy());
    EXPECT_EQ(FindGameObject("Doomed"), nullptr) << "finds skip marked objects";
    world.RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_EQ(log, (std::vector<std::string>{"d.OnDisable", "d.OnDestroy"})) << "a marked object gets no Update";
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    GameObject* go = GameObject::Create("A");
    auto* r = AddRecorder(go, "r");
    Ref<Recorder> ref(r);
    world.RunFrames(1);
    log.clear();
    Destroy(r);
    // A marked component is already skipped by GetComponent, before any of its hooks have run.
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    world.RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(log, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(go->components().size(), 1u);
}

TEST_F(LifecycleTest, InstantiateRunsCreationStepsBeforeReturning) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    RecorderTemplate tmpl;
    GameObject* spawned = Instantiate(tmpl, &parent->transform());
    ASSERT_NE(spawned, nullptr);
    // Checked before the second Instantiate adds entries. The parent finishes both Awake and
    // OnEnable before its child begins.
    EXPECT_EQ(log, (std::vector<std::string>{"spawned.Awake", "spawned.OnEnable", "child.Awake", "child.OnEnable"}));
    EXPECT_EQ(spawned->transform().localPosition(), glm::vec3(1, 2, 3)) << "the template's pose is the local pose";
    EXPECT_EQ(spawned->transform().position(), glm::vec3(11, 2, 3));
    // The given pose replaces the template's own (1, 2, 3) rather than adding to it. glm::quat
    // takes w first, so this is the identity rotation.
    GameObject* atPose = Instantiate(tmpl, {5, 0, 5}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(atPose->transform().position(), glm::vec3(5, 0, 5));
}

TEST_F(LifecycleTest, RuntimeAddComponentAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    GameObject* go = GameObject::Create("A");
    // Lets a frame pass first, so the component really joins an object that is already running.
    world.RunFrames(1);
    AddRecorder(go, "late");
    EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    world.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

// The counts add up as 1 step at the start, 3 more frames for 4, then 5 more for 9. The second
// routine takes step 1 at the start and step 2 in the next frame, where it returns false, so the
// other four frames leave it at 2. After deactivation the two extra frames must keep the first
// count at 9.
TEST_F(LifecycleTest, RoutinesStepAtOnceThenOncePerFrameAndEndWithTheirOwner) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    int steps = 0;
    r->StartRoutine([&] { return ++steps < 100; });
    EXPECT_EQ(steps, 1) << "the first step runs when started";
    world.RunFrames(3);
    EXPECT_EQ(steps, 4);
    int finite = 0;
    r->StartRoutine([&] { return ++finite < 2; });
    world.RunFrames(5);
    EXPECT_EQ(finite, 2) << "a routine that says it is done ends";
    go->SetActive(false);
    world.RunFrames(2);
    EXPECT_EQ(steps, 9) << "deactivating the owner ends its routines";
}

TEST_F(LifecycleTest, ARoutineKeepsItsOwnStateFromFrameToFrame) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    std::vector<int> seen;
    // The counter lives inside the callable, so the values 1, 2, 3 appear only if the same stored
    // callable is stepped each time; stepping a fresh copy would start again from 1. The third
    // step returns false, and the remaining two of the four frames add nothing.
    r->StartRoutine([&seen, count = 0]() mutable {
        seen.push_back(++count);
        return count < 3;
    });
    world.RunFrames(4);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(LifecycleTest, FindsSkipInactiveObjectsUnlessAsked) {
    GameObject* a = GameObject::Create("A");
    AddRecorder(a, "a");
    GameObject* b = GameObject::Create("B");
    AddRecorder(b, "b");
    // Deactivated after its creation steps, so the component exists and is merely inactive: the
    // default search counts 1 and the search with true counts 2.
    b->SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(FindObjectOfType<Recorder>()->label, "a");
}

namespace {

/// Builds scenes from names, standing in for the data folder.
bool BuildTestScene(const std::string& path, std::vector<GameObject*>& roots, std::string& error) {
    // Failure leaves roots untouched and gives the reason in error, which the scene switch test
    // later expects to find in the log.
    if (path == "broken") {
        error = "broken: cannot be built";
        return false;
    }
    // Roots are handed over detached; their creation hooks run once the scene takes them in.
    GameObject* root = GameObject::CreateDetached(path + "-root");
    root->AddComponent<Recorder>()->label = path;
    if (path == "self-destroying") {
        GameObject* doomed = GameObject::CreateDetached("doomed");
        auto* r = doomed->AddComponent<Recorder>();
        r->label = "doomed";
        doomed->transform().SetParent(&root->transform(), false);
    }
    roots.push_back(root);
    return true;
}

}  // namespace

TEST_F(LifecycleTest, SceneSwitchHappensAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    world.scenes().SetBuilder(BuildTestScene);
    world.scenes().SetBuildList({"one", "two", "broken"});
    // LoadSceneNow switches inside the call, unlike LoadScene, which only files a request for the
    // end of the frame. The index refers to the build list set above.
    ASSERT_TRUE(world.scenes().LoadSceneNow(0));
    GameObject* manager = GameObject::Create("Manager");
    AddRecorder(manager, "manager");
    GameObject* pooled = GameObject::Create("Pooled");
    pooled->transform().SetParent(&manager->transform());
    // Only the root is marked; its child Pooled is kept through its parent.
    DontDestroyOnLoad(manager);
    world.RunFrames(1);
    log.clear();

    world.scenes().LoadScene(1);
    EXPECT_EQ(world.scenes().activeScene().name(), "one") << "a load is a request";
    world.RunFrames(1);
    EXPECT_EQ(world.scenes().activeScene().name(), "two");
    EXPECT_EQ(world.scenes().activeScene().buildIndex(), 1);
    EXPECT_NE(FindGameObject("Manager"), nullptr);
    EXPECT_NE(FindGameObject("Pooled"), nullptr) << "children of a persistent object survive with it";
    EXPECT_EQ(FindGameObject("one-root"), nullptr);
    // The old scene's object disables then is destroyed; the new one is created; Start comes next frame.
    std::vector<std::string> expected{"manager.Update", "one.Update", "one.OnDisable", "one.OnDestroy", "two.Awake",
                                      "two.OnEnable"};
    EXPECT_EQ(log, expected);
    log.clear();
    world.RunFrames(1);
    // The new scene's Start runs before all updates, and the persistent manager updates ahead of
    // the scene's own objects.
    EXPECT_EQ(log, (std::vector<std::string>{"two.Start", "manager.Update", "two.Update"}));

    LogCapture capture;
    // The failed load is expected to log an error, so the echo is switched off around it and
    // restored afterwards for later tests.
    Log::SetEchoToStderr(false);
    world.scenes().LoadScene(2);
    world.RunFrames(1);
    Log::SetEchoToStderr(true);
    EXPECT_EQ(world.scenes().activeScene().name(), "two") << "a scene that cannot be built leaves the current one";
    EXPECT_TRUE(capture.Contains("broken: cannot be built"));
}

TEST_F(LifecycleTest, APersistentObjectEnabledOnTheFrameOfASwitchStillStarts) {
    world.scenes().SetBuilder(BuildTestScene);
    world.scenes().SetBuildList({"one", "two"});
    ASSERT_TRUE(world.scenes().LoadSceneNow(0));
    GameObject* pooled = GameObject::Create("Pooled");
    pooled->SetActive(false);
    // The object is inactive here, so Awake and OnEnable wait for the activation below, which
    // leaves a Start still due when the load is requested.
    AddRecorder(pooled, "pooled");
    DontDestroyOnLoad(pooled);
    world.RunFrames(1);
    pooled->SetActive(true);  // taken from a pool in the same frame as a level switch
    world.scenes().LoadScene(1);
    world.RunFrames(2);
    // Looks only for presence, not position: what matters is that the pending Start is not lost in
    // the switch.
    EXPECT_NE(std::find(log.begin(), log.end(), "pooled.Start"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "pooled.Update"), log.end());
}

TEST_F(LifecycleTest, DestroyRequestedWhileASceneIsBuiltTakesEffectBeforeItsFirstFrame) {
    struct DestroysSibling : Component {
        void Awake() override {
            // The find works during Awake because the whole scene is already in place when
            // creation steps begin. Without that, "doomed" would survive the load and the check
            // after it would fail.
            if (GameObject* doomed = FindGameObject("doomed")) Destroy(doomed);
        }
    };
    world.scenes().SetBuilder([](const std::string& path, std::vector<GameObject*>& roots, std::string& error) {
        // Leaves before front() is called, since roots may be empty after a failed build.
        if (!BuildTestScene(path, roots, error)) return false;
        roots.front()->AddComponent<DestroysSibling>();
        return true;
    });
    world.scenes().SetBuildList({"self-destroying"});
    ASSERT_TRUE(world.scenes().LoadSceneNow(0));
    EXPECT_EQ(FindGameObject("doomed"), nullptr);
    log.clear();
    world.RunFrames(1);
    // No entry from "doomed" may appear here: the destruction is settled within the load and does
    // not wait for the end of the first frame.
    EXPECT_EQ(log, (std::vector<std::string>{"self-destroying.Start", "self-destroying.Update"}));
}

TEST(WorldTeardown, UnloadingRunsDisableBeforeDestroyForEveryObject) {
    // Declared outside the block so that it outlives the world, whose destructor writes the
    // entries under test while g_log still points here.
    std::vector<std::string> log;
    g_log = &log;
    {
        World world;
        AddRecorder(GameObject::Create("A"), "a");
        AddRecorder(GameObject::Create("B"), "b");
        log.clear();
    }
    g_log = nullptr;
    // All objects are disabled before the first is destroyed, so an OnDisable hook can still reach
    // the other objects.
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
}

namespace {

/// Destroys its own object in its creation step, as a second copy of a singleton does.
class DestroysItsObjectInAwake : public Recorder {
public:
    void Awake() override {
        // Logs first, so the test can see that the creation step began before the object marked
        // itself.
        Recorder::Awake();
        Destroy(&gameObject());
    }
};

class DuplicateTemplate : public ObjectTemplate {
public:
    GameObject* BuildDetached() const override {
        GameObject* root = GameObject::CreateDetached("Duplicate");
        // Must be added before the sibling: components wake in this order, and the sibling shows
        // that the rest of the activation is dropped.
        root->AddComponent<DestroysItsObjectInAwake>()->label = "copy";
        root->AddComponent<Recorder>()->label = "sibling";
        return root;
    }
    const std::string& name() const override { return _name; }
    std::string _name = "Duplicate";
};

}  // namespace

TEST_F(LifecycleTest, AnObjectDestroyedInACreationStepGetsNoFurtherHooks) {
    // Added at run time: its own OnEnable must not follow.
    auto added = std::make_unique<DestroysItsObjectInAwake>();
    added->label = "added";
    GameObject::Create("Live")->AddComponent(std::move(added));
    // Activated as a whole: neither its OnEnable nor the next component's hooks follow.
    DuplicateTemplate tmpl;
    Instantiate(tmpl);
    world.RunFrames(1);
    // Neither object was enabled, so no OnDisable precedes their OnDestroy. The sibling never had
    // Awake and therefore gets no OnDestroy either. Both marked objects go at the end of the one
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"added.Awake", "copy.Awake", "added.OnDestroy", "copy.OnDestroy"}));
}

namespace {

/// Spawns a recorded object from its OnDisable, as an effect on the way out would.
class SpawnsOnDisable : public Component {
public:
    // The new object is live, so late.Awake and late.OnEnable are logged while the spawner is
    // still being disabled.
    void OnDisable() override { AddRecorder(GameObject::Create("Late"), "late"); }
};

}  // namespace

TEST_F(LifecycleTest, ObjectsSpawnedWhileASceneUnloadsGoWithItThroughTheirOwnHooks) {
    world.scenes().SetBuilder(BuildTestScene);
    world.scenes().SetBuildList({"one", "two"});
    ASSERT_TRUE(world.scenes().LoadSceneNow(0));
    // Its OnDisable fires during the switch, so "Late" appears in a scene that is already being
    // unloaded.
    FindGameObject("one-root")->AddComponent<SpawnsOnDisable>();
    world.RunFrames(1);
    log.clear();
    world.scenes().LoadScene(1);
    world.RunFrames(1);
    EXPECT_EQ(FindGameObject("Late"), nullptr) << "it was made in the scene that went";
    // Finding no object is not enough, since it could have been dropped silently; its own hooks
    // must have run as well.
    for (const char* hook : {"late.OnDisable", "late.OnDestroy"})
        EXPECT_NE(std::find(log.begin(), log.end(), hook), log.end()) << hook << " never ran";
}

TEST(WorldTeardown, ObjectsSpawnedDuringTeardownStillGetTheirHooks) {
    std::vector<std::string> log;
    g_log = &log;
    {
        World world;
        GameObject::Create("Spawner")->AddComponent<SpawnsOnDisable>();
        GameObject* doomed = GameObject::Create("Doomed");
        doomed->AddComponent<SpawnsOnDisable>();
        // Two spawners give two late objects at different times: Doomed makes one at the end of
        // the frame, and Spawner makes the other when the world is destroyed. That is why both
        // counts below are 2.
        Destroy(doomed);
        world.RunFrames(1);
        // There is no late.Start, because the object was made at the end of the frame, after the
        // starts had run.
        EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    }
    g_log = nullptr;
    EXPECT_EQ(std::count(log.begin(), log.end(), "late.OnDisable"), 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "late.OnDestroy"), 2);
}

TEST_F(LifecycleTest, AnObjectOnItsWayOutCannotBeKeptAcrossTheSwitch) {
    struct KeepsItselfOnDisable : Component {
        // Called when the unload has already reached the object, so the request to keep it comes
        // too late and must have no effect.
        void OnDisable() override { DontDestroyOnLoad(&gameObject()); }
    };
    world.scenes().SetBuilder(BuildTestScene);
    world.scenes().SetBuildList({"one", "two"});
    ASSERT_TRUE(world.scenes().LoadSceneNow(0));
    GameObject* root = FindGameObject("one-root");
    root->AddComponent<KeepsItselfOnDisable>();
    Ref<GameObject> ref(root);
    world.scenes().LoadScene(1);
    world.RunFrames(1);
    EXPECT_FALSE(ref) << "it went with its scene, rather than staying marked and unreachable";
}

TEST_F(LifecycleTest, AnUpdateThatDropsOutRejoinsInItsPlaceWhenWoken) {
    // Idles after each Update until woken; rejoins among the others in hierarchy and
    // execution order, not at the end of the phase.
    struct Napper : Recorder {
        void Update() override {
            Say("Update");
            // Drops out after every Update, so each wake is worth exactly one Update.
            SetWantsUpdate(false);
        }
        void Wake() { SetWantsUpdate(true); }
    };
    GameObject* first = GameObject::Create("First");
    GameObject* middle = GameObject::Create("Middle");
    GameObject* last = GameObject::Create("Last");
    AddRecorder(first, "first");
    auto* napper = static_cast<Napper*>(middle->AddComponent(std::make_unique<Napper>()));
    // Set after attaching, so the creation hooks were logged under the default label; the log is
    // cleared before anything is compared.
    napper->label = "napper";
    AddRecorder(last, "last");
    AddRecorder(first, "early", -1);
    world.RunFrames(1);
    log.clear();
    world.RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"early.Update", "first.Update", "last.Update", "early.Update",
                                             "first.Update", "last.Update"}));
    log.clear();
    napper->Wake();
    napper->Wake();  // twice: still one Update a frame
    world.RunFrames(2);
    // The napper returns between "first" and "last", its place in the hierarchy, and is gone again
    // in the second frame.
    EXPECT_EQ(log, (std::vector<std::string>{"early.Update", "first.Update", "napper.Update", "last.Update",
                                             "early.Update", "first.Update", "last.Update"}));
    // Woken, then the scene changes shape before the next Update: it still runs, once.
    log.clear();
    napper->Wake();
    // Adding a root after the wake changes the hierarchy while the napper's return is still
    // pending; it must be neither lost nor doubled.
    AddRecorder(GameObject::Create("New"), "new");
    world.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"new.Awake", "new.OnEnable", "new.Start", "early.Update", "first.Update",
                                             "napper.Update", "last.Update", "new.Update"}));
}

TEST_F(LifecycleTest, ObjectsWokenSpawnedOrDestroyedMidUpdateKeepTheirPlaceInTheOrder) {
    // Sleeping components leave the phase lists; one woken where the pass has yet to reach
    // still runs this frame, one woken behind it waits, and a spawn waits for the next frame.
    struct Scripted : Recorder {
        std::function<void()> onUpdate;
        void Update() override {
            Say("Update");
            // Moves the script out of the member before running it, so it runs once and is not the
            // object being changed if the member is assigned again meanwhile.
            if (auto run = std::exchange(onUpdate, nullptr)) run();
        }
    };
    // Each call makes a new root, so the order of the calls below, p, a, b, c, d, is the dispatch
    // order.
    auto add = [&](const char* name) {
        auto* s = static_cast<Scripted*>(GameObject::Create(name)->AddComponent(std::make_unique<Scripted>()));
        s->label = name;
        return s;
    };
    Scripted* p = add("p");
    Scripted* a = add("a");
    Scripted* b = add("b");
    Scripted* c = add("c");
    Scripted* d = add("d");
    RecorderTemplate spawn;
    world.RunFrames(1);
    // Puts one sleeper before a and two after it, by two different means: p and b through their
    // objects, d through its component.
    p->gameObject().SetActive(false);
    b->gameObject().SetActive(false);
    d->SetEnabled(false);
    world.RunFrames(2);
    log.clear();

    // Runs with the pass standing at a. Since b lies ahead it still updates this frame, c loses
    // the Update it was about to get, and the spawned objects must wait.
    a->onUpdate = [&] {
        b->gameObject().SetActive(true);
        Destroy(&c->gameObject());
        Instantiate(spawn);
    };
    // Runs with the pass at b: p lies behind and waits for the next frame, while d lies ahead and
    // still gets its Update.
    b->onUpdate = [&] {
        p->gameObject().SetActive(true);
        d->SetEnabled(true);
    };
    world.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Update", "b.OnEnable", "spawned.Awake", "spawned.OnEnable",
                                             "child.Awake", "child.OnEnable", "b.Update", "p.OnEnable", "d.OnEnable",
                                             "d.Update", "c.OnDisable", "c.OnDestroy"}));
    log.clear();
    world.RunFrames(1);
    // The starts of the spawned objects come first, then p is back in front of a instead of at the
    // end. The woken components had started earlier and get no second Start.
    EXPECT_EQ(log, (std::vector<std::string>{"spawned.Start", "child.Start", "p.Update", "a.Update", "b.Update",
                                             "d.Update", "spawned.Update", "child.Update"}));
}

TEST_F(LifecycleTest, MovesSleepsAndDeathsKeepTheDispatchInHierarchyOrder) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    AddRecorder(a, "a");
    Recorder* b1 = AddRecorder(b, "b1");
    AddRecorder(b, "b2");
    AddRecorder(c, "c");
    AddRecorder(c, "late", 5);
    world.RunFrames(1);
    // Clears the log first, so hooks that ran between frames, such as those from SetActive or
    // AddRecorder, are left out of the comparison.
    auto frame = [&] {
        log.clear();
        world.RunFrames(1);
        return log;
    };
    c->transform().SetParent(&a->transform());  // pre-order now A, C, B
    // Moving C under A lifts "c" above B's components, but "late" on the same object stays last
    // because its execution order of 5 outranks hierarchy.
    EXPECT_EQ(frame(), (std::vector<std::string>{"a.Update", "c.Update", "b1.Update", "b2.Update", "late.Update"}));
    // With B asleep this move cannot be seen in the next frame; it shows once B is active again
    // and its components come before A's.
    a->transform().SetSiblingIndex(1);  // roots B, A
    b->SetActive(false);
    EXPECT_EQ(frame(), (std::vector<std::string>{"a.Update", "c.Update", "late.Update"}));
    b->SetActive(true);
    EXPECT_EQ(frame(), (std::vector<std::string>{"b1.Update", "b2.Update", "a.Update", "c.Update", "late.Update"}));
    Destroy(b1);
    // The marked component gets no Update while b2 on the same object does; its closing hooks
    // follow after the last Update of the frame.
    EXPECT_EQ(frame(), (std::vector<std::string>{"b2.Update", "a.Update", "c.Update", "late.Update", "b1.OnDisable",
                                                 "b1.OnDestroy"}));
    Destroy(a);  // takes its child C along
    AddRecorder(GameObject::Create("D"), "d");
    // The destroyed tree is disabled completely before any part of it is destroyed, and D starts
    // in the same frame although A's branch is still waiting to be removed.
    EXPECT_EQ(frame(), (std::vector<std::string>{"d.Start", "b2.Update", "d.Update", "a.OnDisable", "c.OnDisable", "late.OnDisable",
                                                 "a.OnDestroy", "c.OnDestroy", "late.OnDestroy"}));
    EXPECT_EQ(frame(), (std::vector<std::string>{"b2.Update", "d.Update"}));
}
