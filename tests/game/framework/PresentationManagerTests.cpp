/*
 * Tests the angle helpers, the haptic pattern names and the managers that switch animators,
 * particles, renderers, colliders, triggers and a world label. These managers leave a hook open
 * for finding their components, which small subclasses here fill in from the test's own objects.
 * The tests then fire the game's pause and play events, set the level state or call a manager
 * directly, and look at the engine components to see what arrived. Events, states and the haptics
 * record are static, so what one test leaves there could reach the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/LoadContext.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Haptics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/framework/AnimationSystemManager.h"
#include "game/framework/ColliderSystemManager.h"
#include "game/framework/FrameworkComponents.h"
#include "game/framework/ParticleSystemManager.h"
#include "game/framework/RendererSystemManager.h"
#include "game/framework/TriggerSystemManager.h"
#include "game/framework/VibrationSystemManager.h"
#include "game/framework/WorldCanvasSystem.h"
#include "game/framework/ZantheHelperClass.h"


using namespace engine;
using namespace Zanthe::AbstractSystem;

namespace {

// ---- angles ----

TEST(ZantheHelperClass, ClampAngleReadsEveryValueAsASignedAngle) {
    using Zanthe::HelperClass::ZantheHelperClass;
    struct Case {
        float angle, min, max, expected;
    };
    // Angle and bounds are first brought to signed form, then the minimum is tested before the
    // maximum. With bounds 170 and 190 (read as -170), 0 is below 170 and gives 170, while 175
    // passes the minimum, exceeds -170 and gives -170.
    const Case cases[] = {
        {350, -30, 30, -10},
        {200, -30, 30, -30},  // 200 is -160, below the minimum
        {45, 350, 10, 10},    // the bounds are -10 and 10
        {20, -30, 30, 20},
        {-400, -60, 60, -40},
        {720, -30, 30, 0},    // 720 wraps to 360, which is 0
        {0, 170, 190, 170},   // bounds wrap out of order (170, -170): below the minimum gives it
        {175, 170, 190, -170},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ZantheHelperClass::ClampAngle(c.angle, c.min, c.max), c.expected)
            << "ClampAngle(" << c.angle << ", " << c.min << ", " << c.max << ")";
}

TEST(ZantheHelperClass, NormalizeAngleWrapsIntoZeroTo360) {
    using Zanthe::HelperClass::ZantheHelperClass;
    // Both ends of the range can come out: positive whole turns give 360, negative ones give 0.
    // -1e-6 gives 360 because a float near 360 is too coarse to hold the difference.
    const float cases[][2] = {{-90, 270}, {720, 360}, {360, 360}, {0, 0}, {-360, 0}, {-720, 0},
                              {370, 10}, {1090.5f, 10.5f}, {-1e-6f, 360}};
    for (const auto& [angle, expected] : cases) {
        const float got = ZantheHelperClass::NormalizeAngle(angle);
        EXPECT_FLOAT_EQ(got, expected) << "NormalizeAngle(" << angle << ")";
        // -0 compares equal to 0, so the check above cannot see it and the sign has to be tested
        // by itself.
        EXPECT_FALSE(std::signbit(got)) << "NormalizeAngle(" << angle << ") gives -0";
    }
    // Angles far beyond a turn come back at once instead of counting turns for ever.
    for (float huge : {1e30f, -1e30f}) {
        // At this size, taking 360 off leaves the float unchanged, so a loop that subtracts turns
        // would never end. Only the range is checked, as neighbouring floats lie far more than a
        // turn apart.
        const float got = ZantheHelperClass::NormalizeAngle(huge);
        EXPECT_GE(got, 0.0f);
        EXPECT_LE(got, 360.0f);
    }
    // Infinity has no remainder, so the answer is NaN and not some angle that looks valid.
    EXPECT_TRUE(std::isnan(ZantheHelperClass::NormalizeAngle(std::numeric_limits<float>::infinity())));
}

// ---- haptics ----

TEST(VibrationSystemManager, PlaysTheNamedPatternOfTheHapticsFacade) {
    using namespace Zanthe::VibrationSystem;
    // The record of played patterns is static, so it is emptied before the test counts on it and
    // again at the end.
    Haptics::Clear();
    // Relies on the patterns being numbered from 0 to SoftImpact without gaps, nine in all, with
    // None outside that range.
    for (int p = 0; p <= static_cast<int>(HapticPattern::SoftImpact); ++p) {
        const auto pattern = static_cast<HapticPattern>(p);
        EXPECT_TRUE(Haptics::IsKnownPattern(VibrationSystemManager::PatternName(pattern))) << p;
        VibrationSystemManager::Vibrate(pattern);
    }
    VibrationSystemManager::Vibrate(HapticPattern::None);
    const std::vector<std::string> expected{"Selection",    "Success",     "Warning",     "Failure",    "LightImpact",
                                            "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact"};
    EXPECT_EQ(Haptics::Played(), expected) << "None plays nothing";
    Haptics::Clear();
}

// ---- animation ----

class TestAnimation : public AnimationSystemManager {
public:
    // Counts its calls, so a test can tell that the hook ran exactly once.
    void OnAssignAnimator() override {
        ++assigned;
        // The type needs its namespace here, because inside this class Animator is the name of the
        // base's accessor.
        _animator = GetComponent<engine::Animator>();
    }
    int assigned = 0;
};

// Shared base for the tests that need a World; the two static states are put back for whatever
// test runs next.
class PresentationTest : public ::testing::Test {
protected:
    void TearDown() override {
        LevelManager::CurrentLevelState = LevelState::LevelOpened;
        GameManager::CurrentGameState = GameState::GamePlay;
    }
    World world;
};

class AnimationManagerTest : public PresentationTest {
protected:
    void SetUp() override {
        LoadContext ctx("hero.json", nullptr);
        // The trigger leads to Swing from any state, so a test need not care where the animator
        // is. The second layer starts at weight 0, which leaves room for the weight tests.
        auto controller = AnimatorController::ParseText(R"({
            "parameters": [{"name": "Forward"}, {"name": "Attack", "type": "trigger"}],
            "layers": [{"name": "Base", "states": [{"name": "Idle"}, {"name": "Swing"}],
                        "transitions": [{"from": "any", "to": "Swing", "conditions": [{"trigger": "Attack"}]}]},
                       {"name": "Upper", "weight": 0, "states": [{"name": "Hold"}]}]})",
                                                        ctx);
        ASSERT_TRUE(controller) << (ctx.errors().empty() ? "" : ctx.errors().front());
        GameObject* hero = GameObject::Create("Hero");
        animator = hero->AddComponent<Animator>();
        animator->SetController(controller);
        // Added after the animator, because the assign hook looks for one on the same object.
        manager = hero->AddComponent<TestAnimation>();
        world.RunFrames(1);
    }
    Animator* animator = nullptr;
    TestAnimation* manager = nullptr;
};

TEST_F(AnimationManagerTest, PauseFreezesTheAnimatorAndPlayAlwaysRestoresSpeedOne) {
    EXPECT_EQ(manager->assigned, 1);
    EXPECT_EQ(manager->Animator(), animator);
    GameManager::InvokeOnGamePaused();
    EXPECT_EQ(animator->speed(), 0.0f);
    GameManager::InvokeOnGamePlay();
    EXPECT_EQ(animator->speed(), 1.0f);
    // Playing sets 1 outright and restores nothing remembered, so a slow-motion speed does not
    // survive a pause and resume.
    animator->SetSpeed(0.25f);
    GameManager::InvokeOnGamePlay();
    EXPECT_EQ(animator->speed(), 1.0f) << "a speed set by other code is overwritten";

    // Disabled, it follows neither event.
    manager->SetEnabled(false);
    GameManager::InvokeOnGamePaused();
    EXPECT_EQ(animator->speed(), 1.0f);
    // Enabling again has to subscribe again; the pause that follows would otherwise leave the
    // speed at 1.
    manager->SetEnabled(true);
    GameManager::InvokeOnGamePaused();
    EXPECT_EQ(animator->speed(), 0.0f);
    GameManager::InvokeOnGamePlay();
    // The event is static, so a count of 1 also means that managers of earlier tests have taken
    // their handlers off.
    EXPECT_EQ(GameManager::OnGamePaused.SubscriberCount(), 1) << "re-enabling subscribes once";
}

TEST_F(AnimationManagerTest, OverridesOfPauseAndPlayAreWhatTheEventsCall) {
    // This one sits on an object without an animator, so the base call in OnPlayAnimator also has
    // to cope with having none.
    struct Counting : TestAnimation {
        void OnPauseAnimator() override { calls += "pause "; }
        void OnPlayAnimator() override {
            TestAnimation::OnPlayAnimator();
            calls += "play ";
        }
        std::string calls;
    };
    auto* counting = GameObject::Create("Counting")->AddComponent<Counting>();
    world.RunFrames(1);
    GameManager::InvokeOnGamePaused();
    GameManager::InvokeOnGamePlay();
    EXPECT_EQ(counting->calls, "pause play ");
}

TEST_F(AnimationManagerTest, TriggersLayersAndParametersAtOnceOrTweenedFromTheirCurrentValue) {
    manager->SetAnimatorAnimation("Attack");
    // A trigger only takes effect when the animator updates, so the state is read a frame later.
    world.RunFrames(1);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Swing");

    // Without a duration the value is written at once, so it can be read back with no frame in
    // between.
    manager->OnAnimatorLayerChange(1, 0.5f);
    manager->OnUpdateParameter("Forward", 2.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), 2.0f);

    // With a duration the change starts from the current value: the weight goes from 0.5 to 1 and
    // the parameter from 2 to 4.
    manager->OnAnimatorLayerChange(1, 1.0f, 0.5f);
    manager->OnUpdateParameter("Forward", 4.0f, 0.5f);
    world.Frame(0.25f);
    const float weight = animator->GetLayerWeight(1);
    const float forward = animator->GetFloat("Forward");
    // Half the time has passed. The bounds only ask for a value in between, so the test does not
    // depend on the easing curve.
    EXPECT_GT(weight, 0.5f);
    EXPECT_LT(weight, 1.0f);
    EXPECT_GT(forward, 2.0f);
    EXPECT_LT(forward, 4.0f);
    // 0.25 s + 0.3 s is past the 0.5 s duration, so both must have arrived exactly.
    world.Frame(0.3f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Forward"), 4.0f);

    // A tween outlives neither the animator nor the manager.
    manager->OnUpdateParameter("Forward", 0.0f, 1.0f);
    // Destroyed while the 1 s tween is still running; the frames that follow would show a tween
    // that goes on writing to the lost animator.
    Destroy(&manager->gameObject());
    world.RunFrames(90);
}

// ---- particles ----

class TwoEffects : public ParticleSystemManager {
public:
    // The list is filled once, on creation, so the particle systems have to be in place below the
    // object before this component is added.
    void Awake() override { SetParticlesToObjectParticleList(); }
    void SetParticlesToObjectParticleList() override {
        for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) _objectPartciles.push_back(system);
    }
};

TEST_F(PresentationTest, ResumingPlaysEverySystemOfTheListAlsoOneStoppedBeforeThePause) {
    GameObject* root = GameObject::Create("Effects");
    auto addSystem = [&](const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetParent(&root->transform(), false);
        return go->AddComponent<ParticleSystem>();
    };
    ParticleSystem* running = addSystem("Running");
    ParticleSystem* stopped = addSystem("Stopped");
    auto* manager = root->AddComponent<TwoEffects>();
    world.RunFrames(2);
    // Stopped and emptied, so it really counts as not playing when the pause comes.
    stopped->Stop();
    stopped->Clear();
    ASSERT_TRUE(running->isEmitting());
    ASSERT_FALSE(stopped->isPlaying());

    GameManager::InvokeOnGamePaused();
    EXPECT_TRUE(running->isPaused());
    // Pausing goes through the whole list without asking what was running, and that is why
    // resuming starts this one too.
    EXPECT_TRUE(stopped->isPaused());
    const int frozen = running->particleCount();
    world.RunFrames(30);
    // An unchanged count means that nothing was emitted and that nothing already alive ran out
    // either.
    EXPECT_EQ(running->particleCount(), frozen) << "paused systems emit nothing";

    GameManager::InvokeOnGamePlay();
    for (ParticleSystem* system : {running, stopped}) {
        EXPECT_FALSE(system->isPaused());
        // The stopped system emits again after the resume. Code that wants an effect to stay off
        // has to stop it once more after play.
        EXPECT_TRUE(system->isEmitting());
    }
    // These two act on the system handed to them and leave the rest of the list alone.
    manager->OnStopParticleSystem(running);
    EXPECT_FALSE(running->isEmitting());
    manager->OnPlayParticleSystem(running);
    EXPECT_TRUE(running->isEmitting());

    Destroy(&stopped->gameObject());  // a system gone from the scene is skipped
    // The list still has its entry for the destroyed system, and the next pause and play have to
    // pass over it.
    world.RunFrames(1);
    GameManager::InvokeOnGamePaused();
    EXPECT_TRUE(running->isPaused());
    GameManager::InvokeOnGamePlay();
}

// ---- renderers and colliders ----

class BodyParts : public RendererSystemManager {
public:
    // The hook collects what exists below the object at that moment; the list is not refreshed
    // later.
    void OnRendererListAssign() override {
        for (MeshRenderer* r : GetComponentsInChildren<MeshRenderer>(true)) _renderers.push_back(r);
    }
};
class BodyShapes : public ColliderSystemManager {
public:
    void OnCollidersAssign() override {
        for (BoxCollider* c : GetComponentsInChildren<BoxCollider>(true)) _colliders.push_back(c);
    }
};

TEST_F(PresentationTest, SetAllSwitchesEveryListedRendererAndCollider) {
    GameObject* root = GameObject::Create("Body");
    std::vector<MeshRenderer*> renderers;
    std::vector<BoxCollider*> colliders;
    for (const char* name : {"Head", "Torso", "Legs"}) {
        GameObject* part = GameObject::Create(name);
        part->transform().SetParent(&root->transform(), false);
        renderers.push_back(part->AddComponent<MeshRenderer>());
        colliders.push_back(part->AddComponent<BoxCollider>());
    }
    // The lists are filled in the creation step, so parts added later are not in them.
    auto* shownParts = root->AddComponent<BodyParts>();
    auto* shapes = root->AddComponent<BodyShapes>();
    // No frame has run yet, so adding the component is itself enough to fill the list.
    ASSERT_EQ(shownParts->Renderers().size(), 3u);
    ASSERT_EQ(shapes->Colliders().size(), 3u);
    // The managers' lists still have an entry for this part, and switching them must skip it. The
    // test's own pointers to it are dead as well, hence the loops over 0 and 2.
    Destroy(&renderers[1]->gameObject());
    world.RunFrames(1);

    shownParts->SetRenderersActiveness(false);
    shapes->SetCollidersActiveness(false);
    for (int i : {0, 2}) {
        EXPECT_FALSE(renderers[i]->enabled());
        EXPECT_FALSE(colliders[i]->enabled());
    }
    shownParts->SetRenderersActiveness(true);
    shapes->SetCollidersActiveness(true);
    for (int i : {0, 2}) {
        EXPECT_TRUE(renderers[i]->enabled());
        EXPECT_TRUE(colliders[i]->enabled());
    }
}

// ---- triggers ----

class CountingZone : public TriggerSystemManager {
public:
    // Runs while the component is being added, so the collider must already be on the object.
    void OnAssignCollider() override { _collider = GetComponent<BoxCollider>(); }
    // Keeps the names in order of entry, so an extra or repeated entry shows up as well as a
    // missing one.
    void OnTriggerFunction(engine::Collider& other) override { entered.push_back(other.gameObject().name()); }
    std::vector<std::string> entered;
};

TEST_F(PresentationTest, OnlyAnEntryDuringPlayReachesTheZone) {
    GameObject* zoneObject = GameObject::Create("Zone");
    auto* zoneShape = zoneObject->AddComponent<BoxCollider>();
    zoneShape->SetIsTrigger(true);
    zoneShape->SetSize({2, 2, 2});
    auto* zone = zoneObject->AddComponent<CountingZone>();
    EXPECT_EQ(zone->Collider(), zoneShape);

    GameObject* visitor = GameObject::Create("Visitor");
    // Kinematic, so the visitor stays where the test puts it and does not fall out of the zone.
    visitor->AddComponent<Rigidbody>()->SetIsKinematic(true);
    visitor->AddComponent<BoxCollider>();

    // Entered while the level is only opened, then still inside after the start.
    LevelManager::CurrentLevelState = LevelState::LevelOpened;
    // Zone and visitor both start at the origin, so the entry happens in these frames, before the
    // start, and is dropped.
    world.RunFrames(5);
    LevelManager::CurrentLevelState = LevelState::LevelStarted;
    world.RunFrames(10);
    // Being inside when the level starts does not count. An entry is reported once, and a dropped
    // one is not made up for later.
    EXPECT_TRUE(zone->entered.empty());

    // Out and in again makes a fresh entry. The frames in between let physics notice that the
    // visitor has left.
    visitor->transform().SetPosition({10, 0, 0});
    world.RunFrames(5);
    visitor->transform().SetPosition({0, 0, 0});
    world.RunFrames(5);
    EXPECT_EQ(zone->entered, std::vector<std::string>{"Visitor"});

    // After the finish entries are dropped again; a switched-off zone hears nothing.
    LevelManager::CurrentLevelState = LevelState::LevelFinished;
    visitor->transform().SetPosition({10, 0, 0});
    world.RunFrames(5);
    visitor->transform().SetPosition({0, 0, 0});
    world.RunFrames(5);
    // Back in play, so the switched-off collider is the only thing left that can keep the next
    // entry away.
    LevelManager::CurrentLevelState = LevelState::LevelStarted;
    zone->SetColliderActiveness(false);
    EXPECT_FALSE(zoneShape->enabled());
    visitor->transform().SetPosition({10, 0, 0});
    world.RunFrames(5);
    visitor->transform().SetPosition({0, 0, 0});
    world.RunFrames(5);
    // Still the one entry from play: neither the return after the finish nor the one into the
    // disabled zone was added.
    EXPECT_EQ(zone->entered.size(), 1u);
}

// ---- world label ----

TEST_F(PresentationTest, WorldLabelFromDataSetsItsTextAndHidesWithItsCanvas) {
    // Has to come before the tree is built, since the JSON asks for WorldCanvasSystem by name.
    RegisterFrameworkComponents();
    DataLibrary library("unused");
    LoadContext ctx("label.json", &library);
    // The two references are paths from the object that holds the component down to its children.
    GameObject* root = library.BuildObjectTree(nlohmann::json::parse(R"({"name": "Hero", "components": [
        {"type": "WorldCanvasSystem", "_canvas": "Label", "_labelText": "Label/Text"}], "children": [
        {"name": "Label", "components": [{"type": "Canvas", "renderMode": "WorldSpace"}], "children": [
            {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})"),
                                               ctx, "", true);
    ASSERT_TRUE(root) << (ctx.errors().empty() ? "" : ctx.errors().front());
    world.scenes().AddRoot(root);
    world.RunFrames(1);
    auto* label = root->GetComponent<WorldCanvasSystem>();
    // Checks that the paths were resolved to real components before they are used below.
    ASSERT_TRUE(label->Canvas());
    ASSERT_TRUE(label->LabelText());
    label->SetLabelText("120");
    EXPECT_EQ(label->LabelText()->text(), "120");
    // Only the Canvas component is switched off. The object and its text stay, so the label can be
    // shown again as it was.
    label->SetCanvasActiveness(false);
    EXPECT_FALSE(label->Canvas()->enabled());
    label->SetCanvasActiveness(true);
    EXPECT_TRUE(label->Canvas()->enabled());
}

}  // namespace
