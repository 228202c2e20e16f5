/*
 * Exercises the tween kinds (move, scale, jump, rotate, plain values) and the controls on a
 * handle: loops, delay, pause, restart, complete and kill. Tests start a tween on the fixture's
 * transform or on a captured variable, advance the World by exact frame lengths, and compare the
 * result with a value worked out by hand. Linear easing is set where a value midway is checked
 * against a simple fraction. Several tests run a table of cases on one transform, so they put its
 * pose back before each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 0.9999f; }

class TweenTest : public ::testing::Test {
protected:
    // Advances in whole frames until the span is covered: 1.5 s is 12 frames of 0.125. The small
    // slack keeps rounding in t from adding a frame. A span that is no multiple of the step
    // overshoots, so 0.3 s runs 0.375.
    void Run(float seconds, float step = 0.125f) {
        for (float t = 0.0f; t < seconds - 1e-6f; t += step) world.Frame(step);
    }
    World world;
    GameObject* go = GameObject::Create("Mover");
    // Must stay below go, which it dereferences while the fixture is being built.
    Transform& tr = go->transform();
};

TEST_F(TweenTest, TransformTweensReachTheirTargetsWithOutQuadByDefault) {
    struct Case {
        const char* name;
        std::function<Tween(Transform&)> start;
        std::function<glm::vec3(Transform&)> read;
        glm::vec3 end;
    };
    const Case cases[] = {
        {"move", [](Transform& t) { return Tweens::DOMove(t, {8, 0, 0}, 1.0f); }, [](Transform& t) { return t.position(); }, {8, 0, 0}},
        {"local move", [](Transform& t) { return Tweens::DOLocalMove(t, {8, 0, 0}, 1.0f); }, [](Transform& t) { return t.localPosition(); }, {8, 0, 0}},
        {"scale", [](Transform& t) { return Tweens::DOScale(t, 9.0f, 1.0f); }, [](Transform& t) { return t.localScale(); }, {9, 9, 9}},
    };
    // Under a moved and scaled parent, world and local space differ.
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({0, 0, 4});
    parent->transform().SetLocalScale(glm::vec3(2.0f));
    tr.SetParent(&parent->transform(), false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one transform, so each must begin from the same local pose.
        tr.SetLocalPosition({0, 0, 0});
        tr.SetLocalScale({1, 1, 1});
        // Read through the case's own accessor, so it is in the space being tweened. The world
        // move starts at (0, 0, 4) because of the parent, which makes its halfway value (6, 0, 1).
        glm::vec3 from = c.read(tr);
        int completed = 0;
        c.start(tr).OnComplete([&] { ++completed; });
        world.Frame(0.5f);
        glm::vec3 half = from + (c.end - from) * 0.75f;  // OutQuad(0.5)
        EXPECT_NEAR(glm::distance(c.read(tr), half), 0.0f, 1e-4f);
        world.Frame(0.5f);
        // Compared exactly: the last step must land on the target itself, not merely near it.
        EXPECT_EQ(c.read(tr), c.end);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, JumpHopsArcsOfTheGivenHeightAndLandsOnTheTarget) {
    struct Case { int hops; float power; bool local; };
    for (Case c : {Case{1, 4.0f, false}, Case{3, 2.0f, false}, Case{2, 1.5f, true}}) {
        SCOPED_TRACE(testing::Message() << c.hops << " hops, local " << c.local);
        // The transform has no parent in this test, so the local jump can be read from the world
        // position as well.
        tr.SetPosition({0, 1, 0});
        const glm::vec3 target{6, 3, 0};
        Tween jump = c.local ? Tweens::DOLocalJump(tr, target, c.power, c.hops, 1.0f) : Tweens::DOJump(tr, target, c.power, c.hops, 1.0f);
        jump.SetEase(Ease::Linear);
        // Height above the straight line from start to end, sampled every frame.
        std::vector<float> lift;
        // 240 frames of 1/240 s cover the one-second jump, giving 80 samples per arc in the
        // three-hop case.
        for (int frame = 0; frame < 240; ++frame) {
            world.Frame(1.0f / 240.0f);
            glm::vec3 p = tr.position();
            float along = p.x / target.x;
            // The base line climbs from y = 1 to y = 3. At x = 3 it is at 2, so a single hop of
            // power 4 should be near y = 6 there, a lift of 4.
            lift.push_back(p.y - (1.0f + 2.0f * along));
        }
        int peaks = 0;
        float highest = 0.0f;
        for (size_t i = 1; i + 1 < lift.size(); ++i) {
            highest = std::max(highest, lift[i]);
            // Strict on the left and loose on the right, so a flat top of two equal samples counts
            // as one peak.
            if (lift[i] > lift[i - 1] && lift[i] >= lift[i + 1]) ++peaks;
            EXPECT_GE(lift[i], -1e-4f);
        }
        EXPECT_EQ(peaks, c.hops);
        EXPECT_NEAR(highest, c.power, 0.01f);
        EXPECT_EQ(tr.position(), target);
        EXPECT_FALSE(jump.IsActive());
    }
}

TEST_F(TweenTest, RotateModesTurnTheirWay) {
    // Pitched by 90 degrees, the local Y axis no longer lines up with the world one, so the two
    // add modes must give different results.
    const glm::quat pitched = Transform::EulerToQuat({90, 0, 0});
    struct Case {
        const char* name;
        glm::quat start;
        glm::vec3 euler;
        RotateMode mode;
        glm::quat half, end;
    };
    // The halfway pose is what tells the modes apart. A full 360 turn ends where it began, so only
    // the 180 at half time shows that it turned at all.
    const Case cases[] = {
        // 270 on Y is reached the short way round, through -45.
        {"fast", {1, 0, 0, 0}, {0, 270, 0}, RotateMode::Fast, Transform::EulerToQuat({0, -45, 0}), Transform::EulerToQuat({0, 270, 0})},
        {"beyond 360", {1, 0, 0, 0}, {0, 360, 0}, RotateMode::FastBeyond360, Transform::EulerToQuat({0, 180, 0}), {1, 0, 0, 0}},
        {"world add", pitched, {0, 90, 0}, RotateMode::WorldAxisAdd, Transform::EulerToQuat({0, 45, 0}) * pitched,
         Transform::EulerToQuat({0, 90, 0}) * pitched},
        {"local add", pitched, {0, 90, 0}, RotateMode::LocalAxisAdd, pitched * Transform::EulerToQuat({0, 45, 0}),
         pitched * Transform::EulerToQuat({0, 90, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tr.SetRotation(c.start);
        Tweens::DORotate(tr, c.euler, 1.0f, c.mode).SetEase(Ease::Linear);
        world.Frame(0.5f);
        EXPECT_TRUE(SameRotation(tr.rotation(), c.half));
        world.Frame(0.5f);
        EXPECT_TRUE(SameRotation(tr.rotation(), c.end));
    }
}

TEST_F(TweenTest, LocalAndGetterRotationsWriteWhereTheyAreTold) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetRotation(Transform::EulerToQuat({0, 90, 0}));
    tr.SetParent(&parent->transform(), false);
    Tweens::DOLocalRotate(tr, {0, 0, 30}, 0.5f);
    // The parent turns while its child does. It goes to 60 from 90, since the angle is an end
    // value and not an amount to add.
    Tweens::DOLocalRotateQuaternion(parent->transform(), Transform::EulerToQuat({0, 60, 0}), 0.5f);
    glm::quat body{1, 0, 0, 0};
    // Here the target is a plain quaternion reached through the getter and setter; go is passed
    // only as the owner.
    Tweens::ToRotation([&] { return body; }, [&](const glm::quat& q) { body = q; }, {10, 20, 0}, 0.5f, RotateMode::Fast, go);
    world.Frame(0.5f);
    EXPECT_TRUE(SameRotation(tr.localRotation(), Transform::EulerToQuat({0, 0, 30})));
    EXPECT_TRUE(SameRotation(parent->transform().rotation(), Transform::EulerToQuat({0, 60, 0})));
    EXPECT_TRUE(SameRotation(body, Transform::EulerToQuat({10, 20, 0})));
}

TEST_F(TweenTest, SpeedBasedReadsTheDurationAsUnitsOrDegreesPerSecond) {
    struct Case { const char* name; std::function<Tween()> start; };
    // Each case works out to two seconds: 10 / 5, 90 / 45 and (40 - 10) / 15. The value case
    // returns a constant and drops what is written, as only its timing matters.
    const Case cases[] = {
        {"move 10 units at 5", [&] { return Tweens::DOMove(tr, {0, 0, 10}, 5.0f); }},
        {"turn 90 degrees at 45", [&] { return Tweens::DORotate(tr, {0, 90, 0}, 45.0f); }},
        {"value 30 at 15", [&] { return Tweens::To<float>([] { return 10.0f; }, [](float) {}, 40.0f, 15.0f, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tr.SetPosition({0, 0, 0});
        tr.SetRotation({1, 0, 0, 0});
        bool done = false;
        Tween t = c.start().SetSpeedBased().OnComplete([&] { done = true; });
        // 119 frames come to about 1.98 s, one short of the end, so the next frame must be the one
        // that completes.
        for (int frame = 0; frame < 119; ++frame) world.Frame(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(t.Duration(), 2.0f);
        EXPECT_FALSE(done);
        world.Frame(1.0f / 60.0f);
        EXPECT_TRUE(done);
    }
}

TEST_F(TweenTest, LoopTypesReplayReturnOrCarryOn) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<std::pair<float, float>> at;  // seconds since start, value
        float end;
    };
    // At 1.25 s a loop is a quarter through its second pass: Restart gives 0.25, Yoyo is on its
    // way back at 0.75, and Incremental adds to the 1 already gained. Yoyo ends at 1 after an odd
    // number of loops and at 0 after an even number.
    const Case cases[] = {
        {LoopType::Restart, 3, {{0.5f, 0.5f}, {1.25f, 0.25f}, {2.75f, 0.75f}}, 1.0f},
        {LoopType::Yoyo, 3, {{0.5f, 0.5f}, {1.25f, 0.75f}, {2.25f, 0.25f}}, 1.0f},
        {LoopType::Yoyo, 2, {{1.75f, 0.25f}}, 0.0f},
        {LoopType::Incremental, 3, {{1.5f, 1.5f}, {2.25f, 2.25f}}, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << " x" << c.loops);
        float value = 0.0f;
        int completed = 0;
        Tween t = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f, nullptr)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completed; });
        float now = 0.0f;
        for (auto [when, expected] : c.at) {
            // Sample times count from the start, so only the gap since the last one is run. They
            // are multiples of Run's 0.125 step, so no frame overshoots.
            Run(when - now);
            now = when;
            EXPECT_NEAR(value, expected, 1e-4f) << "at " << when;
        }
        Run(static_cast<float>(c.loops) - now);
        EXPECT_FLOAT_EQ(value, c.end);
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndYoyoComesBack) {
    bool completed = false;
    Tween t = Tweens::DOMove(tr, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
    Run(1.5f);
    // Half a second into the return leg: 4 - 2 = 2.
    EXPECT_NEAR(tr.position().x, 2.0f, 1e-4f);
    Run(0.5f);
    EXPECT_NEAR(tr.position().x, 0.0f, 1e-4f);
    Run(60.0f, 0.25f);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(t.IsPlaying());
    // 1.5 + 0.5 + 60 seconds of one-second loops.
    EXPECT_EQ(t.CompletedLoops(), 62);
    t.Kill();
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, KillStopsWhereItIsAndOnlyACompletingKillRunsTheCallback) {
    int completed = 0;
    int killed = 0;
    Tween plain = Tweens::DOMove(tr, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    world.Frame(0.5f);
    plain.Kill();
    world.Frame(1.0f);
    // Still where the kill left it at half time, although a further full second has passed.
    EXPECT_FLOAT_EQ(tr.position().x, 5.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(plain.IsActive());

    Tween completing = Tweens::DOMove(tr, {0, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    world.Frame(0.25f);
    completing.Kill(true);
    // A completing kill first moves the target to the end value, here after only a quarter of the
    // duration.
    EXPECT_EQ(tr.position(), glm::vec3(0.0f));
    EXPECT_EQ(completed, 1);

    // Complete on a never-started tween still jumps to the end, once.
    Tween fresh = Tweens::DOScale(tr, 3.0f, 1.0f).OnComplete([&] { ++completed; });
    fresh.Complete();
    // The first Complete has already ended the tween, so this call and the Kill below must do
    // nothing; the counter goes from 1 to 2 only.
    fresh.Complete();
    fresh.Kill(true);
    EXPECT_EQ(tr.localScale(), glm::vec3(3.0f));
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenTest, FinishedHandlesAreInertAndEmptyHandlesToo) {
    Tween done = Tweens::DOMove(tr, {1, 0, 0}, 0.25f);
    Tween empty;
    // Twice the duration of done, so its handle now refers to a finished tween.
    world.Frame(0.5f);
    for (Tween* h : {&done, &empty}) {
        EXPECT_FALSE(h->IsActive());
        EXPECT_FALSE(h->IsPlaying());
        h->Pause();
        h->Play();
        h->Restart();
        h->Complete();
        // A callback given to an inert handle must be dropped; running it would fail the test.
        h->SetLoops(3).SetEase(Ease::InBack).OnComplete([] { FAIL(); });
        h->Kill(true);
        EXPECT_EQ(h->Elapsed(), 0.0f);
    }
    // A further frame would show whether any of the calls above had brought the finished move back
    // to life.
    world.Frame(0.5f);
    EXPECT_EQ(tr.position(), glm::vec3(1, 0, 0));
}

TEST_F(TweenTest, ANewTweenOnTheSameTargetLeavesTheOlderOneRunning) {
    std::vector<std::string> log;
    Tween first = Tweens::DOMove(tr, {10, 0, 0}, 1.0f).OnComplete([&] { log.push_back("first"); });
    Tween second = Tweens::DOMove(tr, {0, 0, 5}, 0.5f).OnComplete([&] { log.push_back("second"); });
    Tweens::DORotate(tr, {0, 90, 0}, 0.5f).OnComplete([&] { log.push_back("turn"); });
    world.Frame(0.25f);
    EXPECT_TRUE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    Run(1.0f);
    // The second move and the turn both end at 0.5 s and report in the order they were created;
    // the first move ends at 1 s.
    EXPECT_EQ(log, (std::vector<std::string>{"second", "turn", "first"}));
    EXPECT_EQ(tr.position(), glm::vec3(10, 0, 0));  // the older one wrote last
}

TEST_F(TweenTest, PauseFreezesAndPlayResumesWithTheRemainingTime) {
    Tween t = Tweens::DOMove(tr, {8, 0, 0}, 1.0f).SetEase(Ease::Linear);
    world.Frame(0.25f);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    Run(5.0f);
    // A quarter of the way to 8, unchanged by five paused seconds.
    EXPECT_FLOAT_EQ(tr.position().x, 2.0f);
    t.Play();
    world.Frame(0.5f);
    // 0.25 s before the pause and 0.5 s after it make three quarters: 8 * 0.75 = 6.
    EXPECT_FLOAT_EQ(tr.position().x, 6.0f);
    world.Frame(0.25f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(tr.position().x, 8.0f);
}

TEST_F(TweenTest, DelayWaitsAndStartValuesAreReadWhenItEnds) {
    std::vector<std::string> log;
    Tween t = Tweens::DOMove(tr, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { log.push_back("start"); });
    world.Frame(0.25f);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(t.IsPlaying());
    // Moved while the delay is still running, so the tween must start from 2 and not from the 0 it
    // had at creation.
    tr.SetPosition({2, 0, 0});
    world.Frame(0.25f);
    world.Frame(0.5f);
    // Halfway from 2 to 10; a start value taken at creation would give 5.
    EXPECT_FLOAT_EQ(tr.position().x, 6.0f);
    // The delay is not counted: one second has passed in all, half of it waiting.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
}

TEST_F(TweenTest, RelativeEndsAreOffsetsFromTheStart) {
    tr.SetPosition({5, 0, 0});
    Tweens::DOMove(tr, {1, 2, 0}, 0.5f).SetRelative();
    Tweens::DORotate(tr, {0, 30, 0}, 0.5f).SetRelative();
    // Set after the tween is created but before its first step, so the turn begins at 30 and ends
    // at 30 + 30 = 60.
    tr.SetRotation(Transform::EulerToQuat({0, 30, 0}));
    world.Frame(0.5f);
    EXPECT_EQ(tr.position(), glm::vec3(6, 2, 0));
    EXPECT_TRUE(SameRotation(tr.rotation(), Transform::EulerToQuat({0, 60, 0})));
}

TEST_F(TweenTest, ValueTweensWriteThroughTheSetter) {
    float f = 2.0f;
    std::vector<int> ints;
    int health = 3;
    glm::vec4 colour{1, 1, 1, 1};
    glm::vec2 uv{0, 0};
    Tweens::To<float>([&] { return f; }, [&](float v) { f = v; }, 4.0f, 0.5f, go).SetEase(Ease::Linear);
    Tweens::To([&] { return health; }, [&](int v) { health = v; ints.push_back(v); }, 10, 0.2f, go);
    Tweens::To([&] { return colour; }, [&](glm::vec4 c) { colour = c; }, glm::vec4(1, 0, 0, 0), 0.5f, go);
    Tweens::To([&] { return uv; }, [&](glm::vec2 v) { uv = v; }, glm::vec2(1, 2), 0.5f, go);
    world.Frame(0.25f);
    // Halfway from 2 to 4, with the start taken from the getter.
    EXPECT_FLOAT_EQ(f, 3.0f);
    world.Frame(0.25f);
    EXPECT_EQ(health, 10);
    EXPECT_TRUE(std::is_sorted(ints.begin(), ints.end()));
    EXPECT_EQ(colour, glm::vec4(1, 0, 0, 0));
    EXPECT_EQ(uv, glm::vec2(1, 2));
}

TEST_F(TweenTest, RestartGoesBackToTheStartAndPlaysAgain) {
    int completed = 0;
    Tween t = Tweens::DOMove(tr, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    world.Frame(0.75f);
    t.Restart();
    // Restart writes the start value at once, without waiting for a frame.
    EXPECT_EQ(tr.position(), glm::vec3(0.0f));
    world.Frame(0.5f);
    // Half of 4. If the 0.75 s played before the restart still counted, the move would be over.
    EXPECT_FLOAT_EQ(tr.position().x, 2.0f);
    world.Frame(0.5f);
    EXPECT_EQ(completed, 1);
}

}  // namespace
