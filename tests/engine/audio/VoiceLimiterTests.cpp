/*
 * Checks the rule that decides whether a sound may start, given its limits, its length and the
 * time of the request. The caller passes the times in, so neither a clock nor a device is
 * involved. Requests are made in time order, as a voice once started affects those after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/VoiceLimiter.h"

using engine::VoiceLimiter;

namespace {

struct Case {
    const char* name;
    VoiceLimiter::Limits limits;
    double lengthSeconds;
    std::vector<double> requests;  // times
    int expectedStarts;
};

}  // namespace

TEST(VoiceLimiter, LimitsVoicesAndSpacing) {
    // In the row with one voice of 0.2 s, 0.0 starts, 0.1 is refused, 0.25 starts because the
    // first ended at 0.2, and 0.3 is refused: two starts.
    const std::vector<Case> cases = {
        // A horde of forty deaths in one frame is a handful of voices, not forty.
        {"forty in one frame, four voices", {4, 0.0}, 0.5, std::vector<double>(40, 1.0), 4},
        {"the interval spaces one frame's requests to one", {8, 0.05}, 0.5, std::vector<double>(40, 1.0), 1},
        {"requests spaced wider than the interval all start while voices are free", {8, 0.05}, 0.5, {0.0, 0.1, 0.2, 0.3}, 4},
        {"a voice that ended frees its place", {1, 0.0}, 0.2, {0.0, 0.1, 0.25, 0.3}, 2},
        {"a limit of zero never plays", {0, 0.0}, 0.2, {0.0, 1.0}, 0},
        {"an interval exactly met is allowed", {4, 0.1}, 0.0, {0.0, 0.1, 0.2}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoiceLimiter limiter;
        // A count of 1 makes id 0 the only valid one.
        limiter.Reset(1);
        int started = 0;
        for (double t : c.requests) started += limiter.TryStart(0, t, c.lengthSeconds, c.limits) ? 1 : 0;
        EXPECT_EQ(started, c.expectedStarts);
    }
}

TEST(VoiceLimiter, SoundsAreCountedApartAndUnknownIdsRefused) {
    VoiceLimiter limiter;
    limiter.Reset(2);
    const VoiceLimiter::Limits one{1, 0.0};
    EXPECT_TRUE(limiter.TryStart(0, 0.0, 1.0, one));
    EXPECT_TRUE(limiter.TryStart(1, 0.0, 1.0, one)) << "another sound's voice does not count";
    EXPECT_FALSE(limiter.TryStart(0, 0.5, 1.0, one));
    EXPECT_EQ(limiter.VoicesAt(0, 0.5), 1);
    // A voice no longer counts at the exact moment it ends.
    EXPECT_EQ(limiter.VoicesAt(0, 1.0), 0);
    EXPECT_FALSE(limiter.TryStart(2, 0.0, 1.0, one));
    EXPECT_FALSE(limiter.TryStart(-1, 0.0, 1.0, one));
}
