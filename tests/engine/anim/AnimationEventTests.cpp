/*
 * Checks when animation events fire, how often and in what order, by stepping a world in fixed
 * frames and reading what a recorder heard. Log entries have the form "name@frame", with
 * ":argument" added if there is one, and the first frame counts as 1. Most tests share a looping
 * one-second clip with a Hit at 0.25 s and a Release at 0.75 s, so the expected frames follow from
 * the frame length times the speed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/AnimatorSystem.h"
#include "engine/platform/Log.h"
#include "tests/engine/anim/AnimTestSupport.h"

using namespace animtest;

namespace {

// A looping one-second swing on an upper layer, with two events.
const char* kSwing = R"({
  "clips": {
    "Swing": {"length": 1, "events": [
      {"time": 0.75, "function": "Release", "argument": 7},
      {"time": 0.25, "function": "Hit"}
    ]}
  },
  "layers": [
    {"name": "Base", "states": [{"name": "Idle"}]},
    {"name": "Attack", "weight": 1, "states": [{"name": "Swing", "clip": "Swing"}]}
  ]
})";

}  // namespace

// An event fires in the frame whose step reaches its time. At normal speed the clip is at 0.2 s
// after frame 2 and 0.3 s after frame 3, so the Hit at 0.25 comes in frame 3 and again ten frames
// later. At double speed each frame plays 0.2 s, which puts the Hit in frame 2 and the Release in
// frame 4.
TEST(AnimationEvents, FireAtTheirTimesScaledBySpeedSilentWhenFrozenOrWeightless) {
    struct Case {
        const char* name;
        float speed;
        float layerWeight;
        int frames;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"normal speed", 1.0f, 1.0f, 20, {"Hit@3", "Release@8:7", "Hit@13", "Release@18:7"}},
        {"double speed", 2.0f, 1.0f, 10, {"Hit@2", "Release@4:7", "Hit@7", "Release@9:7"}},
        {"speed 0", 0.0f, 1.0f, 20, {}},
        {"layer weight 0", 1.0f, 0.0f, 20, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case starts the frame count again, which the expected frame numbers
        // rely on.
        engine::World world;
        Rig rig(Controller(kSwing), {"Hit", "Release"});
        rig.animator->SetSpeed(c.speed);
        // Layer 1 is "Attack", the one that plays the swing; layer 0 has an idle state without a
        // clip.
        rig.animator->SetLayerWeight(1, c.layerWeight);
        for (int i = 0; i < c.frames; ++i) world.Frame(0.1f);
        EXPECT_EQ(rig.recorder->log, c.expected);
    }
}

// The clock runs on to 0.5 s while the layer has no weight. Five more frames take it to 1.0 s,
// passing the Release at 0.75 in frame 8. A layer that stopped its clock would give a Hit in frame
// 8 instead, and one that saved up missed events would log a late Hit.
TEST(AnimationEvents, AWeightlessLayerKeepsTimeSoEventsResumeWhereItIs) {
    engine::World world;
    Rig rig(Controller(kSwing), {"Hit", "Release"});
    rig.animator->SetLayerWeight(1, 0.0f);
    for (int i = 0; i < 5; ++i) world.Frame(0.1f);  // passes the hit at 0.25 unheard
    rig.animator->SetLayerWeight(1, 1.0f);
    for (int i = 0; i < 5; ++i) world.Frame(0.1f);
    EXPECT_EQ(rig.recorder->log, (std::vector<std::string>{"Release@8:7"}));
}

TEST(AnimationEvents, OncePerPassWhenFramesJumpOverLoops) {
    {
        engine::World world;
        Rig rig(Controller(kSwing), {"Hit", "Release"});
        rig.animator->SetSpeed(10.0f);  // a whole loop per frame
        for (int i = 0; i < 5; ++i) world.Frame(0.1f);
        // Five frames of 0.1 s at speed 10 play five passes, so each event is due five times.
        EXPECT_EQ(rig.recorder->Count("Hit"), 5);
        EXPECT_EQ(rig.recorder->Count("Release"), 5);
    }
    {
        engine::World world;
        Rig rig(Controller(kSwing), {"Hit", "Release"});
        // In 3.5 s the Hit is due at 0.25, 1.25, 2.25 and 3.25, and the Release at 0.75, 1.75 and
        // 2.75: four and three entries, all in frame 1.
        world.Frame(3.5f);  // one long frame over three loop boundaries, in time order
        EXPECT_EQ(rig.recorder->log, (std::vector<std::string>{"Hit@1", "Release@1:7", "Hit@1", "Release@1:7", "Hit@1",
                                                               "Release@1:7", "Hit@1"}));
    }
}

TEST(AnimationEvents, EventsAtStartAndEndOfALoopFireOncePerPass) {
    engine::World world;
    Rig rig(Controller(R"({
      "clips": {"Cycle": {"length": 1, "events": [{"time": 0, "function": "Start"}, {"time": 1, "function": "End", "argument": "x"}]}},
      "layers": [{"name": "Base", "states": [{"name": "Cycle", "clip": "Cycle"}]}]
    })"),
            {"Start", "End"});
    // Quarter-second frames land exactly on the loop boundary: each event fires once there.
    for (int i = 0; i < 10; ++i) world.Frame(0.25f);
    // Frame 4 ends at exactly 1.0 s, which is both the end of one pass and the start of the next.
    // End must come before Start there, and neither may repeat in frame 5. The Start in frame 1
    // shows that an event at time 0 is not skipped when play begins.
    EXPECT_EQ(rig.recorder->log, (std::vector<std::string>{"Start@1", "End@4:x", "Start@4", "End@8:x", "Start@8"}));
}

// The clip reaches its end at 0.5 s, in frame 5. The other 25 frames hold it there, and an event
// placed right at the end must not fire again.
TEST(AnimationEvents, AOneShotFiresOnceAndHolds) {
    engine::World world;
    Rig rig(Controller(R"({
      "clips": {"Die": {"length": 0.5, "events": [{"time": 0.5, "function": "Dead"}]}},
      "layers": [{"name": "Base", "states": [{"name": "Die", "clip": "Die", "loop": false}]}]
    })"),
            {"Dead"});
    for (int i = 0; i < 30; ++i) world.Frame(0.1f);
    EXPECT_EQ(rig.recorder->log, (std::vector<std::string>{"Dead@5"}));
}

TEST(AnimationEvents, MissingFunctionsAndParametersAreWarnedOnce) {
    // Declared ahead of the world, so it also captures what is logged while the rig is set up.
    engine::LogCapture log;
    engine::World world;
    Rig rig(Controller(kSwing), {"Release"});  // nobody answers "Hit"
    for (int i = 0; i < 40; ++i) {
        rig.animator->SetFloat("NoSuchParameter", 1.0f);
        world.Frame(0.1f);
    }
    // Forty frames make four passes, so the unanswered Hit comes due four times and the unknown
    // parameter is set forty times, yet each leaves a single warning. The Release still fires on
    // all four passes.
    EXPECT_EQ(log.Count("\"Hit\""), 1);
    EXPECT_EQ(log.Count("NoSuchParameter"), 1);
    EXPECT_EQ(rig.recorder->Count("Release"), 4);
    // Setting an unknown parameter does not create it: it reads as 0, not the 1 just written.
    EXPECT_EQ(rig.animator->GetFloat("NoSuchParameter"), 0.0f);
}

// The rigs share a clip, so their Hits all fall due in frame 3. The first rig's handler changes
// the set of animators while that frame is still being played, and the change must take effect
// before the later rigs have their turn.
TEST(AnimationEvents, HandlersMayDisableOrDestroyAnimators) {
    engine::World world;
    Rig first(Controller(kSwing), {"Release"});
    Rig second(Controller(kSwing), {"Release"});
    Rig third(Controller(kSwing));
    int thirdHits = 0;  // kept outside: the third rig is freed at the end of the frame
    third.object->functions().Register(*third.recorder, "Hit", [&](const engine::CallArgument&) { ++thirdHits; });
    first.object->functions().Register(*first.recorder, "Hit", [&](const engine::CallArgument&) {
        second.animator->SetEnabled(false);
        first.animator->SetEnabled(false);
        engine::Destroy(third.object);
    });
    for (int i = 0; i < 10; ++i) world.Frame(0.1f);
    // The first one's hit at frame 3 stopped all three before the others reached theirs.
    EXPECT_TRUE(first.recorder->log.empty());
    // The second rig stays quiet for all ten frames, although its Release would have been due in
    // frame 8.
    EXPECT_TRUE(second.recorder->log.empty());
    EXPECT_EQ(thirdHits, 0);
    EXPECT_FALSE(first.animator->enabled());
}

// The state's speed comes from the "Rate" parameter, so both it and the animator's own speed can
// be driven to extremes. The position curve is there to expose a broken clip time, which would
// reach the arm as NaN or infinity.
TEST(AnimationEvents, AnAbsurdSpeedHoldsOrSkipsAheadButNeverStallsTheFrame) {
    // A speed multiplier read off a ratio whose divisor went to 0, say.
    const char* kRated = R"({
      "parameters": [{"name": "Rate", "type": "float", "default": 1}],
      "clips": {"Swing": {"length": 1,
        "curves": [{"path": "Body/Arm", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 0, 0]}]}],
        "events": [{"time": 0.25, "function": "Hit"}]}},
      "layers": [{"name": "Base", "states": [{"name": "Swing", "clip": "Swing", "speedParameter": "Rate"}]}]
    })";
    struct Case {
        const char* name;
        float animatorSpeed;
        float rate;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {"huge rate", 1.0f, 1e30f},
        {"infinite rate", 1.0f, inf},
        {"infinite animator speed", inf, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        Rig rig(Controller(kRated), {"Hit"});
        // One ordinary frame first, so the extreme speed meets a clip already under way at 0.1 s,
        // before its Hit.
        world.Frame(0.1f);
        rig.animator->SetSpeed(c.animatorSpeed);
        rig.animator->SetFloat("Rate", c.rate);
        world.Frame(0.1f);
        world.Frame(0.1f);
        // Two frames run at the extreme speed, each allowed at most 64 Hits.
        EXPECT_LE(rig.recorder->Count("Hit"), 2 * 64) << "each event fires a bounded number of times a frame";
        const glm::vec3 p = rig.arm->localPosition();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "the pose stays a pose";
    }
}

// Rig c is never switched and serves as the reference for the two that are. Both a and b are off
// before either returns, and they come back as a, then b.
TEST(AnimationEvents, AnimatorsSwitchedOffAndOnPlayOnceAFrameInTheirNewOrder) {
    engine::World world;
    Rig a(Controller(kSwing), {"Release"});
    Rig b(Controller(kSwing), {"Release"});
    Rig c(Controller(kSwing), {"Release"});
    world.Frame(0.1f);
    b.animator->SetEnabled(false);
    a.animator->SetEnabled(false);
    a.animator->SetEnabled(true);
    b.animator->SetEnabled(false);  // twice off: still one gap
    b.animator->SetEnabled(true);
    ASSERT_EQ(engine::AnimatorSystem::TryInstance()->animatorCount(), 3);
    for (int i = 0; i < 40; ++i) world.Frame(0.1f);
    const int steady = c.recorder->Count("Release");
    // Without this, three rigs that never fired would pass the comparisons below.
    ASSERT_GT(steady, 0);
    // Restarted from their first frame, the two others lag by at most one swing, never
    // double up or drop out.
    EXPECT_NEAR(a.recorder->Count("Release"), steady, 1);
    EXPECT_NEAR(b.recorder->Count("Release"), steady, 1);
}
