/*
 * Plays tween sequences frame by frame in a world and compares the order of logged callbacks, the
 * objects' positions and the sequence's duration. Steps are added first, and the timeline then
 * moves only when the world runs a frame, which also closes the sequence to further steps. The
 * helpers build tweens and callbacks that write into one shared log, so a single list shows the
 * order across objects and sequences.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

class SequenceTest : public ::testing::Test {
protected:
    /// A linear move that writes "<name> start" and "<name> done" into the log.
    Tween Logged(const std::string& name, Transform& t, glm::vec3 to, float seconds) {
        return Tweens::DOMove(t, to, seconds)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { log.push_back(name + " start"); })
            .OnComplete([this, name] { log.push_back(name + " done"); });
    }
    std::function<void()> Say(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    // Runs whole frames of 0.125 s, which binary floats hold exactly. The small margin prevents an
    // extra frame, and a time between two frames is rounded up: 0.3 s runs three.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds - 1e-6f; t += 0.125f) world.Frame(0.125f);
    }

    // Members are built in the order they are declared, so the world exists before the two objects
    // are created.
    World world;
    std::vector<std::string> log;
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
};

TEST_F(SequenceTest, AppendedStepsRunInOrderAndJoinedOnesTogether) {
    Sequence seq = Tweens::Sequence(a);
    seq.Append(Logged("a1", a->transform(), {4, 0, 0}, 1.0f))
        .Join(Logged("b", b->transform(), {0, 2, 0}, 0.5f))
        .Append(Logged("a2", a->transform(), {4, 0, 8}, 1.0f))
        .AppendCallback(Say("end"));
    seq.OnComplete(Say("sequence done"));
    // The first move takes 0 to 1 s and the second 1 to 2 s. The joined move starts at 0 and ends
    // at 0.5 s, so it adds nothing.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.0f);

    Run(0.5f);
    EXPECT_FLOAT_EQ(a->transform().position().x, 2.0f);
    EXPECT_EQ(b->transform().position(), glm::vec3(0, 2, 0));
    Run(1.0f);
    // The second move read its start where the first one ended.
    EXPECT_EQ(a->transform().position(), glm::vec3(4, 0, 4));
    Run(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"a1 start", "b start", "b done", "a1 done", "a2 start", "a2 done", "end",
                                             "sequence done"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, InsertIntervalsAndCallbacksLandAtTheirTimes) {
    Sequence seq = Tweens::Sequence(nullptr);
    seq.AppendCallback(Say("at 0"))
        .AppendInterval(1.0f)
        .AppendCallback(Say("at 1"))
        .Insert(0.5f, Tweens::DelayedCall(0.25f, Say("call ends"), nullptr))
        .InsertCallback(0.25f, Say("inserted"))
        .PrependInterval(0.25f);
    // The prepended interval pushes every entry back by 0.25 s, including the inserted ones. The
    // delayed call, for example, starts at 0.5 + 0.25 and ends at 1.0 s.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.25f);
    std::vector<std::pair<float, std::string>> seen;
    float now = 0.0f;
    for (int frame = 0; frame < 12; ++frame) {
        // Entries beyond this count were written during the frame, so they are paired with the
        // time at its end.
        size_t before = log.size();
        world.Frame(0.125f);
        now += 0.125f;
        for (size_t i = before; i < log.size(); ++i) seen.emplace_back(now, log[i]);
    }
    EXPECT_EQ(seen, (std::vector<std::pair<float, std::string>>{
                        {0.25f, "at 0"}, {0.5f, "inserted"}, {1.0f, "call ends"}, {1.25f, "at 1"}}));
}

TEST_F(SequenceTest, LoopsReplayTheTimeline) {
    struct Case { LoopType type; std::vector<float> xs; std::vector<std::string> log; };
    const Case cases[] = {
        // Restart: the move starts over from its own start; the callbacks run every loop.
        {LoopType::Restart, {1.0f, 0.0f, 1.0f, 2.0f}, {"begin", "end", "begin", "end"}},
        // Yoyo: the second loop plays the timeline backwards, crossing each callback again.
        {LoopType::Yoyo, {1.0f, 2.0f, 1.0f, 0.0f}, {"begin", "end", "begin"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        log.clear();
        // The previous case moved the object, and the move reads its start from the current
        // position.
        a->transform().SetPosition({0, 0, 0});
        Sequence seq = Tweens::Sequence(a);
        seq.AppendCallback(Say("begin"))
            .Append(Tweens::DOMove(a->transform(), {2, 0, 0}, 1.0f).SetEase(Ease::Linear))
            .AppendCallback(Say("end"));
        seq.SetLoops(2, c.type);
        std::vector<float> xs;
        for (int i = 0; i < 4; ++i) {
            world.Frame(0.5f);
            xs.push_back(a->transform().position().x);
        }
        // The second frame lands exactly on the loop boundary. Restart already shows the start of
        // the next loop, 0, while Yoyo shows the turning point, 2, and runs "end" only once there.
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(log, c.log);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(SequenceTest, KillingTheSequenceStopsItsStepsAndCompletingRunsThemToTheEnd) {
    Sequence killed = Tweens::Sequence(a);
    killed.Append(Logged("k1", a->transform(), {2, 0, 0}, 1.0f)).Append(Logged("k2", a->transform(), {2, 2, 0}, 1.0f));
    killed.OnComplete(Say("killed done"));
    Sequence completed = Tweens::Sequence(b);
    completed.Append(Logged("c1", b->transform(), {2, 0, 0}, 1.0f)).AppendCallback(Say("c end")).Append(Logged("c2", b->transform(), {2, 2, 0}, 1.0f));
    world.Frame(0.5f);
    // Stops halfway through the first move, so the object stays at x = 1 and neither "k1 done" nor
    // the sequence's own completion callback is logged.
    killed.Kill();
    // With true, the remaining steps run to their ends at once and in order, with their callbacks,
    // including the second move that had not started.
    completed.Kill(true);
    Run(3.0f);
    EXPECT_FLOAT_EQ(a->transform().position().x, 1.0f);
    EXPECT_EQ(b->transform().position(), glm::vec3(2, 2, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"k1 start", "c1 start", "c1 done", "c end", "c2 start", "c2 done"}));
}

TEST_F(SequenceTest, AStepWhoseOwnerDiesIsSkippedAndADeadSequenceOwnerStopsEverything) {
    GameObject* c = GameObject::Create("C");
    Sequence seq = Tweens::Sequence(nullptr);
    seq.Append(Logged("b", b->transform(), {1, 0, 0}, 0.5f)).Append(Logged("c", c->transform(), {1, 0, 0}, 0.5f));
    Sequence owned = Tweens::Sequence(c);
    owned.AppendInterval(1.5f).AppendCallback(Say("owned"));
    // The first step loses its object before any frame has run, so it logs nothing, yet the step
    // after it still plays.
    Destroy(b);
    Run(1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"c start", "c done"}));
    EXPECT_FALSE(seq.IsActive());

    log.clear();
    // The interval lasts 1.5 s and only 1 s has passed, so the callback is still pending when its
    // sequence's owner is destroyed.
    Destroy(c);
    Run(1.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.tweens().ActiveCount(), 0);
}

TEST_F(SequenceTest, ASequenceThatStartedTakesNoMoreSteps) {
    Sequence seq = Tweens::Sequence(a);
    seq.AppendInterval(1.0f);
    // A single frame is enough to count as started.
    world.Frame(0.25f);
    LogCapture capture;
    Tween late = Tweens::DelayedCall(0.25f, Say("late"), a);
    seq.Append(late).AppendCallback(Say("late callback"));
    EXPECT_TRUE(capture.Contains("cannot add to a sequence that has started playing"));
    // The refused tween and callback leave the timeline at its original length.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.0f);
    Run(1.0f);
    // The refused tween plays on its own.
    EXPECT_EQ(log, std::vector<std::string>{"late"});
}

}  // namespace
