/*
 * Checks movement by distance along a spline: the arc length table behind Length and Evaluate,
 * following over time in three wrap modes, offsets from the path, and building a follower from
 * JSON. Most checks make a follower with MakeFollower inside a live World, set it up, then read
 * its distance or its transform. The JSON test goes through DataLibrary instead and looks at the
 * errors gathered in a LoadContext.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/DataLibrary.h"
#include "engine/data/LoadContext.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineFollower.h"

using namespace engine;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float eps, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
    EXPECT_NEAR(actual.z, expected.z, eps) << what;
}

// A World must exist before this is called, since Create takes no world argument. The returned
// pointer does not pass ownership; callers never delete it.
SplineFollower* MakeFollower(std::vector<glm::vec3> points) {
    auto* follower = GameObject::Create("Runner")->AddComponent<SplineFollower>();
    follower->SetPoints(std::move(points));
    return follower;
}

TEST(SplineFollower, TheArcLengthTableMeasuresDistanceAlongTheCurve) {
    World world;
    // Two points: a straight line, travelled evenly.
    SplineFollower* line = MakeFollower({{0, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(line->Length(), 10.0f, 1e-4f);
    ExpectNear(line->Evaluate(2.5f).position, {2.5f, 0, 0}, 1e-4f, "a quarter of the way");
    ExpectNear(line->Evaluate(2.5f).tangent, {1, 0, 0}, 1e-4f, "heading");
    ExpectNear(line->Evaluate(-3.0f).position, {0, 0, 0}, 1e-4f, "before the start: the start");
    ExpectNear(line->Evaluate(99.0f).position, {10, 0, 0}, 1e-4f, "past the end: the end");

    // A bend: the curve passes through every point, swings round the corner (longer than
    // the chord, near the polyline), and equal steps of distance are equal steps in space.
    SplineFollower* bend = MakeFollower({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    const std::vector<float>& lengths = bend->ArcLengths();
    // Two segments of 16 steps each, plus the entry for the start, make 33 entries.
    ASSERT_EQ(lengths.size(), 2u * 16u + 1u);
    EXPECT_EQ(lengths.front(), 0.0f);
    // Strictly rising entries put any distance inside a single interval; two equal ones would
    // leave an interval of no length to interpolate over.
    for (size_t i = 1; i < lengths.size(); ++i) EXPECT_GT(lengths[i], lengths[i - 1]) << "entry " << i;
    EXPECT_FLOAT_EQ(lengths.back(), bend->Length());
    // The straight line from first to last point is about 14.14 and the polyline through the
    // corner is 20; a smooth curve may exceed the polyline a little, hence 22.
    EXPECT_LT(bend->Length(), 22.0f);
    EXPECT_GT(bend->Length(), std::sqrt(200.0f));
    // Entry 16 closes the first segment, so its distance has to land exactly on the middle point.
    ExpectNear(bend->Evaluate(lengths[16]).position, {10, 0, 0}, 1e-4f, "the corner point");
    ExpectNear(bend->Evaluate(bend->Length()).position, {10, 0, 10}, 1e-4f, "the last point");
    // The loop stops before d + 1 passes the end, where clamping would shorten the last step. The
    // tolerance also covers the straight measure across a curved piece.
    for (float d = 0.0f; d + 1.0f < bend->Length(); d += 1.0f) {
        const float step = glm::length(bend->Evaluate(d + 1.0f).position - bend->Evaluate(d).position);
        EXPECT_NEAR(step, 1.0f, 0.02f) << "a unit of distance from " << d;
    }

    // Points changed later: the table is measured again.
    bend->SetPoints({{0, 0, 0}, {0, 0, 4}});
    EXPECT_NEAR(bend->Length(), 4.0f, 1e-4f);
}

TEST(SplineFollower, FollowsAtItsSpeedAndWrapsAsItsModeSays) {
    struct Case {
        SplineWrapMode mode;
        float expected;  // distance after 3 s at 4 units a second on a path 10 long
    };
    for (const Case& c : {Case{SplineWrapMode::Clamp, 10.0f}, Case{SplineWrapMode::Loop, 2.0f},
                          Case{SplineWrapMode::PingPong, 8.0f}}) {
        World world;
        // The path starts at the origin and runs along +Z, so the z position equals the distance
        // and both can be checked against one number.
        SplineFollower* follower = MakeFollower({{0, 0, 0}, {0, 0, 10}});
        follower->SetFollowSpeed(4.0f);
        follower->SetFollow(true);
        follower->SetWrapMode(c.mode);
        world.RunFrames(1);  // starts it at distance 0
        // Each step covers 2 units: the fifth reaches the end at 10 and the sixth would reach 12.
        // Clamp stays at 10, Loop goes on to 2, and PingPong turns back to 8.
        for (int i = 0; i < 6; ++i) world.Frame(0.5f);
        EXPECT_NEAR(follower->distance(), c.expected, 0.1f) << "mode " << static_cast<int>(c.mode);
        EXPECT_NEAR(follower->transform().position().z, c.expected, 0.1f) << "mode " << static_cast<int>(c.mode);
    }

    // Follow off: a positioner that stays where it was put.
    World world;
    SplineFollower* still = MakeFollower({{0, 0, 0}, {0, 0, 10}});
    // A speed alone must not start any movement while following is off.
    still->SetFollowSpeed(4.0f);
    // The percent is a fraction of the length, so 0.5 of 10 units puts it at z = 5.
    still->SetPercent(0.5f);
    world.RunFrames(30);
    ExpectNear(still->transform().position(), {0, 0, 5}, 1e-4f);
}

TEST(SplineFollower, OffsetsShiftSidewaysAndUpAndTurnOnTopOfTheHeading) {
    World world;
    SplineFollower* follower = MakeFollower({{0, 0, 0}, {0, 0, 10}});  // runs along +Z: right is +X
    follower->SetDistance(4.0f);
    // The first value shifts to the right and the second up, so distance 4 on this path gives (2,
    // 1, 4).
    follower->motion().offset = {2.0f, 1.0f};
    // No frame runs in this test, so the pose is written from the edited motion by this call.
    follower->ApplyPosition();
    ExpectNear(follower->transform().position(), {2, 1, 4}, 1e-4f);
    ExpectNear(follower->transform().forward(), {0, 0, 1}, 1e-4f, "faces along the path");

    // The turn is added to the heading of the path: +Z turned by 90 degrees about Y faces +X.
    follower->motion().rotationOffset = {0, 90, 0};
    follower->ApplyPosition();
    ExpectNear(follower->transform().forward(), {1, 0, 0}, 1e-4f, "a quarter turn to the right");
}

TEST(SplineFollower, DataWithFewerThanTwoPointsIsAFaultNamingTheField) {
    World world;
    // The descriptions are parsed from strings in this test, so the folder name plays no part.
    DataLibrary library("unused");
    for (const char* points : {"[]", "[[1, 2, 3]]"}) {
        // A fresh context for each input keeps the first error tied to the points being tried.
        LoadContext ctx("path.json", &library);
        const auto description = nlohmann::json::parse(std::string(R"({"name": "Runner", "components": [
            {"type": "SplineFollower", "points": )") + points + "}]}");
        EXPECT_EQ(library.BuildObjectTree(description, ctx, "", true), nullptr);
        ASSERT_FALSE(ctx.errors().empty()) << points;
        // A result of 0 from rfind with start 0 means the message begins with this text; whatever
        // follows it is left open.
        EXPECT_EQ(ctx.errors().front().rfind("path.json: /components/0/points: a spline needs at least two points", 0), 0u)
            << ctx.errors().front();
    }
    LoadContext ctx("path.json", &library);
    GameObject* root = library.BuildObjectTree(nlohmann::json::parse(R"({"name": "Runner", "components": [
        {"type": "SplineFollower", "points": [[0, 0, 0], [0, 0, 5]], "wrapMode": "Loop", "followSpeed": 2,
         "motion": {"offset": [1, 0], "rotationOffset": [0, 10, 0]}}]})"),
                                               ctx, "", true);
    // The message looks at errors() before taking the first one, since a null root with no
    // recorded error would otherwise read from an empty list.
    ASSERT_NE(root, nullptr) << (ctx.errors().empty() ? "" : ctx.errors().front());
    EXPECT_EQ(root->GetComponent<SplineFollower>()->wrapMode(), SplineWrapMode::Loop);
    // The tree was built detached, so the test has to delete it itself.
    GameObject::DeleteDetached(root);
}

}  // namespace
