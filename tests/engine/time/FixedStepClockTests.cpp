/*
 * Checks how a clock turns uneven frame times into whole steps of 0.02 s, carrying the remainder
 * into the next frame and capping the steps of one frame. The table compares totals over runs of
 * equal frames, and the last test looks at single frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/time/FixedStepClock.h"

using engine::FixedStepClock;

namespace {

struct FrameRun {
    int frames;
    double seconds;  // scaled frame time
};

}  // namespace

// Steps of 0.02 s, at most 8 a frame, as the runtime sets them.
TEST(FixedStepClock, StepsDueForEachRunOfFrames) {
    struct Case {
        const char* name;
        std::vector<FrameRun> runs;
        std::vector<int> stepsPerRun;  // total steps of each run
    };
    const Case cases[] = {
        {"one second at 60 Hz", {{60, 1.0 / 60.0}}, {50}},
        {"one second at 60 Hz, the float frame time", {{60, static_cast<float>(1.0 / 60.0)}}, {50}},
        {"one second at 144 Hz", {{144, 1.0 / 144.0}}, {50}},
        {"ten seconds at 144 Hz", {{1440, static_cast<float>(1.0 / 144.0)}}, {500}},
        {"a frame of exactly one step", {{1, 0.02}}, {1}},
        {"a 1 s stall runs the cap and drops the rest", {{1, 1.0}}, {8}},
        {"the frames after a stall run one step each", {{1, 1.0}, {1, 0.02}, {99, 0.02}}, {8, 1, 99}},
        {"a frame of exactly the cap leaves nothing behind", {{1, 0.16}, {1, 0.02}}, {8, 1}},
        {"time scale 0 runs nothing and owes nothing", {{600, 0.0}, {1, 0.02}}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedStepClock clock(static_cast<float>(0.02), 8);
        std::vector<int> steps;
        // One clock serves all runs of a case, so time left over from one run would show in the
        // next.
        for (const FrameRun& run : c.runs) {
            int total = 0;
            for (int i = 0; i < run.frames; ++i) total += clock.Advance(run.seconds);
            steps.push_back(total);
        }
        EXPECT_EQ(steps, c.stepsPerRun);
        // A 1 s stall is worth 50 steps but runs 8; the other 42 must not remain as backlog.
        EXPECT_LT(clock.backlogSeconds(), clock.stepSeconds());
    }
}

// The 60 Hz pattern a headless run repeats every six frames: 0, 1, 1, 1, 1, 1.
TEST(FixedStepClock, SixtyHertzFramesCarryTheirRemainder) {
    FixedStepClock clock(static_cast<float>(0.02), 8);
    std::vector<int> steps;
    // One frame is about 0.0167 s, too short for a step; two make 0.0333 s, which gives one step
    // and leaves 0.0133 s. Six frames make 0.1 s, exactly five steps.
    for (int i = 0; i < 12; ++i) steps.push_back(clock.Advance(static_cast<float>(1.0 / 60.0)));
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
}
