#include <gtest/gtest.h>

#include "engine/runtime/World.h"
#include "engine/time/Time.h"

using namespace engine;

// The main loop's pass: headless it runs the fixed frame time; beforeFrame can end the
// run before its frame, afterFrame after it.
TEST(WorldTick, HeadlessTicksRunFixedFramesUntilBeforeFrameEndsTheRun) {
    WorldOptions options;
    options.headlessFrameSeconds = 0.05f;
    World world(options);
    std::vector<int64_t> seen;
    world.beforeFrame = [&](World& w) {
        seen.push_back(w.framesRun());
        return w.framesRun() < 3;
    };
    EXPECT_EQ(world.Run(-1), 3);
    EXPECT_EQ(seen, (std::vector<int64_t>{0, 1, 2, 3}));
    EXPECT_EQ(world.framesRun(), 3);
    EXPECT_NEAR(world.secondsSimulated(), 0.15, 1e-6);
    EXPECT_NEAR(Time::deltaTime(), 0.05f, 1e-7);

    world.beforeFrame = nullptr;
    EXPECT_EQ(world.Run(4), 4) << "a bounded run ticks exactly its frames";
    EXPECT_EQ(world.framesRun(), 7);

    world.afterFrame = [](World& w) { return w.framesRun() < 9; };
    EXPECT_EQ(world.Run(-1), 2) << "afterFrame ends the run once the frame it saw has run";
}
