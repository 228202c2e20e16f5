/*
 * Checks the easing curves as pure functions of progress from 0 to 1: their fixed ends, sample
 * values that tell the shapes apart, and the mapping between curves and names.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on values without gaps and on InOutBounce being the
    // last; a curve added after it would not be tested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f);
        // Continuous up to the pinned ends: no jump in the first or last frame.
        EXPECT_NEAR(EvaluateEase(e, 1e-5f), 0.0f, 0.01f);
        EXPECT_NEAR(EvaluateEase(e, 1.0f - 1e-5f), 1.0f, 0.01f);
    }
}

TEST(EaseTest, CurvesHaveTheirShapes) {
    struct Case { Ease ease; float t; float expected; };
    // Unset gives the same value as OutQuad: 1 - 0.5 * 0.5 = 0.75. InOutQuad at 0.25 gives 2 *
    // 0.0625 = 0.125. OutBounce first touches 1 at 1 / 2.75.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},      {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::Unset, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},     {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InSine, 0.5f, 0.29289f},    {Ease::OutSine, 0.5f, 0.70711f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4f) << EaseName(c.ease) << " at " << c.t;

    // Back overshoots past the ends; Elastic swings around 1; Bounce never leaves 0..1.
    EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_GT(EvaluateEase(Ease::OutElastic, 0.15f), 1.0f);
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) {
        EXPECT_GE(EvaluateEase(Ease::OutBounce, t), 0.0f);
        EXPECT_LE(EvaluateEase(Ease::OutBounce, t), 1.0f + 1e-6f);
    }
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(ParseEase(EaseName(static_cast<Ease>(i)), parsed));
        EXPECT_EQ(parsed, static_cast<Ease>(i));
    }
    Ease untouched = Ease::InBack;
    // A refused name must leave the output argument as it was.
    EXPECT_FALSE(ParseEase("outquad", untouched));
    EXPECT_EQ(untouched, Ease::InBack);
}
