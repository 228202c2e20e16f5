/*
 * Times nested profiling scopes with real sleeps and checks that each stage is charged only for
 * its own time, then that finished frames are added to totals. The profiler's state is static, so
 * the test resets it before and after.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/time/FrameProfile.h"

using engine::FrameProfile;
using engine::ProfileStage;

// A navigation move made from an Update is navigation's cost, not the dispatch's.
TEST(FrameProfile, NestedStagesKeepTheirOwnTimeAndFramesFoldIntoTotals) {
    using namespace std::chrono_literals;
    FrameProfile::Reset();
    FrameProfile::BeginFrame();
    {
        FrameProfile::Scope dispatch(ProfileStage::SceneDispatch);
        std::this_thread::sleep_for(1ms);
        {
            FrameProfile::Scope nav(ProfileStage::Navigation);
            std::this_thread::sleep_for(30ms);
        }
    }
    // Read before EndFrame, which folds these values into the totals and clears them.
    const double dispatch = FrameProfile::frameSeconds(ProfileStage::SceneDispatch);
    const double nav = FrameProfile::frameSeconds(ProfileStage::Navigation);
    EXPECT_GE(nav, 0.030);
    EXPECT_GE(dispatch, 0.001);
    EXPECT_LT(dispatch, nav) << "the nested move's time stayed out of the dispatch";
    FrameProfile::EndFrame();

    FrameProfile::BeginFrame();
    {
        FrameProfile::Scope nav(ProfileStage::Navigation);
        std::this_thread::sleep_for(2ms);
    }
    FrameProfile::EndFrame();
    EXPECT_EQ(FrameProfile::framesProfiled(), 2);
    // The 30 ms frame stays the worst after the 2 ms one, while the total takes in both.
    EXPECT_DOUBLE_EQ(FrameProfile::totals(ProfileStage::Navigation).worstFrameSeconds, nav);
    EXPECT_GT(FrameProfile::totals(ProfileStage::Navigation).totalSeconds, nav + 0.002 - 1e-9);
    EXPECT_EQ(FrameProfile::frameSeconds(ProfileStage::Navigation), 0.0) << "a folded frame starts afresh";
    FrameProfile::Reset();
}
