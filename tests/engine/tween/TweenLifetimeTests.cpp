/*
 * Checks how long tweens and delayed calls live: which clock drives them, what ends them along
 * with their owner, and what a callback may do to other tweens while the manager is stepping. The
 * fixture tests advance a real World by hand with Frame(seconds), so each expectation follows from
 * adding up those steps. Results are read from captured counters and logs, from transforms, and
 * from Tween handles, which may outlive the tween they were given for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class Marker : public Component {};

/// Starts a move in its first Update, the way game code does.
class Starter : public Component {
public:
    Tween started;
    void Update() override {
        // The frame check matters once the tween has ended: IsActive() is false again then, and
        // without it a second move would start.
        if (!started.IsActive() && Time::frameCount() == 1)
            started = Tweens::DOMove(transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    }
};

class TweenLifetimeTest : public ::testing::Test {
protected:
    // The time scale is set through a static call and one test leaves it at 2, which would double
    // the scaled steps of whatever runs next.
    void TearDown() override { Time::SetTimeScale(1.0f); }
    World world;
    // Members are built in declaration order, so the World already exists when Create runs without
    // being handed one.
    GameObject* go = GameObject::Create("Owner");
};

TEST_F(TweenLifetimeTest, RealTimeCallsRunWhileTheGameIsFrozenScaledOnesWait) {
    std::vector<std::string> log;
    Tweens::DelayedCall(0.5f, [&] { log.push_back("real"); }, go);
    // The last argument puts this call on scaled time; the call above leaves it out and runs on
    // real time.
    Tweens::DelayedCall(0.5f, [&] { log.push_back("scaled"); }, go, false);
    Tweens::DOMove(go->transform(), {1, 0, 0}, 0.5f).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    // One real second passes, twice the delay, while scaled time gains nothing.
    for (int i = 0; i < 4; ++i) world.Frame(0.25f);
    EXPECT_EQ(log, std::vector<std::string>{"real"});
    EXPECT_EQ(go->transform().position(), glm::vec3(1, 0, 0));
    Time::SetTimeScale(2.0f);
    // 0.25 s at scale 2 is 0.5 scaled seconds, exactly the delay still outstanding.
    world.Frame(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(TweenLifetimeTest, NothingRunsOnceTheOwnerIsDestroyed) {
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&go->transform());
    auto* marker = go->AddComponent<Marker>();
    int calls = 0;
    int writes = 0;
    float value = 0.0f;
    // Four ties to the same owner: the object itself, a component on it, the transform of its
    // child, and an owner passed beside a getter and setter.
    std::vector<Tween> tweens = {
        Tweens::DelayedCall(0.5f, [&] { ++calls; }, go),
        Tweens::DelayedCall(0.5f, [&] { ++calls; }, marker),
        Tweens::DOMove(child->transform(), {5, 0, 0}, 1.0f).OnUpdate([&] { ++writes; }).OnKill([&] { ++calls; }),
        Tweens::To<float>([&] { return value; }, [&](float v) { value = v; ++writes; }, 1.0f, 1.0f, marker),
    };
    world.Frame(0.25f);
    // One OnUpdate and one setter write; the delayed calls are only halfway.
    EXPECT_EQ(writes, 2);
    // Marked now, freed at the end of the frame: the tween step already skips them.
    Destroy(go);
    for (int i = 0; i < 8; ++i) world.Frame(0.25f);
    // OnKill counts here too, so zero also means that losing the owner ends a tween without
    // running OnKill.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(writes, 2);
    for (const Tween& t : tweens) EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(world.tweens().ActiveCount(), 0);
}

TEST_F(TweenLifetimeTest, AComponentOwnerGoesAloneAndAGoneOwnerGetsAnInertTween) {
    auto* marker = go->AddComponent<Marker>();
    Ref<Object> gone = marker;
    std::vector<std::string> log;
    Tweens::DelayedCall(0.25f, [&] { log.push_back("component"); }, marker);
    Tweens::DelayedCall(0.25f, [&] { log.push_back("object"); }, go);
    Destroy(marker);
    world.Frame(0.25f);
    EXPECT_EQ(log, std::vector<std::string>{"object"});

    ASSERT_FALSE(gone);  // freed at the end of that frame
    // With no delay this would run in the next frame if the dead owner were accepted.
    Tween late = Tweens::DelayedCall(0.0f, [&] { log.push_back("late"); }, gone);
    EXPECT_FALSE(late.IsActive());
    world.Frame(0.25f);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TweenLifetimeTest, KillTweensOfAGameObjectTakesItsTransformsTweensToo) {
    GameObject* other = GameObject::Create("Other");
    int completed = 0;
    Tween restarted;
    Tweens::DOMove(go->transform(), {3, 0, 0}, 1.0f).OnComplete([&] {
        ++completed;
        restarted = Tweens::DOScale(go->transform(), 2.0f, 1.0f);  // a new tween started from the kill survives it
    });
    Tweens::DelayedCall(1.0f, [&] { ++completed; }, go);
    Tween untouched = Tweens::DOMove(other->transform(), {1, 0, 0}, 1.0f);
    world.Frame(0.25f);
    // Two are counted, the move and the delayed call; the scale started by OnComplete is not.
    EXPECT_EQ(Tweens::KillTweensOf(*go, true), 2);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(go->transform().position(), glm::vec3(3, 0, 0));
    EXPECT_TRUE(restarted.IsActive());
    EXPECT_TRUE(untouched.IsActive());
    EXPECT_EQ(Tween::KillTweensOf(go->transform()), 1);
    EXPECT_FALSE(restarted.IsActive());
}

TEST_F(TweenLifetimeTest, CallbacksMayCreateAndKillTweensDuringTheStep) {
    std::vector<std::string> log;
    Tween victim;
    Tween self;
    Tweens::DelayedCall(0.25f, [&] {
        log.push_back("a");
        victim.Kill();  // later in the list: must not run this frame
        // Even with no delay, a call made during the step waits for the next one.
        Tweens::DelayedCall(0.0f, [&] { log.push_back("spawned"); }, go);
    }, go);
    victim = Tweens::DelayedCall(0.25f, [&] { log.push_back("victim"); }, go);
    self = Tweens::DOMove(go->transform(), {1, 0, 0}, 1.0f).OnUpdate([&] {
        log.push_back("self");
        self.Kill();
    }).OnComplete([&] { log.push_back("self completed"); });
    world.Frame(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "self"}));
    world.Frame(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "self", "spawned"}));
}

TEST_F(TweenLifetimeTest, ACallbackMakingManyTweensKeepsItsOwnStateIntact) {
    // Enough new tweens to grow the manager's storage while this callback still runs.
    std::string label(64, 'x');
    std::string seen;
    // label is captured by copy, so it lives inside the callback and is read after the thousand
    // insertions.
    Tweens::DelayedCall(0.0f, [&, label] {
        for (int i = 0; i < 1000; ++i) Tweens::DOMove(go->transform(), {1, 0, 0}, 1.0f);
        seen = label;
    }, go);
    world.Frame(0.25f);
    EXPECT_EQ(seen, label);
    // The delayed call is finished and gone; the moves have not ended.
    EXPECT_EQ(world.tweens().ActiveCount(), 1000);
}

TEST_F(TweenLifetimeTest, ATweenMadeDuringAFrameStartsWithNoTimePassed) {
    auto* starter = go->AddComponent<Starter>();
    go->transform().SetPosition({2, 0, 0});
    world.Frame(0.5f);
    EXPECT_TRUE(starter->started.IsActive());
    EXPECT_EQ(go->transform().position(), glm::vec3(2, 0, 0));
    world.Frame(0.5f);
    // Halfway from 2 to 10. Had the creating frame's 0.5 s counted, the move would already be at
    // 10.
    EXPECT_FLOAT_EQ(go->transform().position().x, 6.0f);
}

TEST(TweenWorldTest, AHandleFromAnEarlierWorldStaysEmpty) {
    Tween old;
    {
        World first;
        old = Tweens::DelayedCall(5.0f, [] {}, nullptr);
        EXPECT_TRUE(old.IsActive());
    }
    EXPECT_FALSE(old.IsActive());
    World second;
    Tween fresh = Tweens::DelayedCall(5.0f, [] {}, nullptr);
    EXPECT_TRUE(fresh.IsActive());
    // The old handle must not match a tween of the second world, and the Kill below must not reach
    // it.
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

}  // namespace
