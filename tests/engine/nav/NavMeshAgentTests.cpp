#include <algorithm>
#include <cmath>

#include "NavFixture.h"

namespace navtest {
namespace {

// How far outside a box's footprint (centred at `centre`, half sizes `half`) a point is.
float DistanceOutside(glm::vec3 p, glm::vec3 centre, glm::vec2 half) {
    const glm::vec2 d = glm::max(glm::abs(glm::vec2(p.x - centre.x, p.z - centre.z)) - half, glm::vec2(0.0f));
    return glm::length(d);
}

// The bake keeps agents a radius (0.5) from every edge, give or take a voxel.
constexpr float kRadius = 0.5f;
constexpr float kVoxel = 0.2f;

class NavMeshAgentTest : public NavFixture {};

TEST_F(NavMeshAgentTest, StandsOnFlatGroundAndMovesByTheOffset) {
    AddGround({20, 0, 20});
    NavMeshAgent* agent = AddAgent({-3, 0.7f, -3});  // starts a little above the floor
    Bake();
    ASSERT_TRUE(world.nav().hasMesh()) << world.nav().lastBakeError();

    ASSERT_TRUE(agent->Move({1.0f, 5.0f, 2.0f}));  // the vertical part is ignored
    EXPECT_NEAR(At(agent).x, -2.0f, 1e-4f);
    EXPECT_NEAR(At(agent).z, -1.0f, 1e-4f);
    EXPECT_NEAR(At(agent).y, 0.0f, 0.01f);
    EXPECT_TRUE(agent->isOnNavMesh());

    agent->SetBaseOffset(0.5f);
    agent->Move({});
    EXPECT_NEAR(At(agent).y, 0.5f, 0.01f);
}

TEST_F(NavMeshAgentTest, SlidesAlongAnObstacleAndNeverEntersItsMargin) {
    AddGround({20, 0, 20});
    AddBox({4, 2, 4}, {0, 1, 0}, 0.0f);
    NavMeshAgent* agent = AddAgent({-0.5f, 0, -8});
    Bake();
    ASSERT_TRUE(world.nav().hasMesh()) << world.nav().lastBakeError();

    // Heading for a point behind the box and off to one side: the straight line runs
    // into the near face, so the agent slides along it and round the corner.
    const glm::vec3 goal(-3.0f, 0, 8);
    float closest = 1e9f;
    for (int frame = 0; frame < 600 && glm::distance(At(agent), goal) > 0.2f; ++frame) {
        glm::vec3 to = goal - At(agent);
        to.y = 0;
        agent->Move(glm::normalize(to) * std::min(0.1f, glm::length(to)));
        closest = std::min(closest, DistanceOutside(At(agent), {0, 0, 0}, {2, 2}));
        ASSERT_TRUE(agent->isOnNavMesh()) << "frame " << frame;
    }
    EXPECT_GT(closest, kRadius - kVoxel);
    EXPECT_LT(closest, kRadius + 2 * kVoxel) << "the agent never reached the box";
    EXPECT_GT(At(agent).z, 2.0f) << "stuck in front of the box at x=" << At(agent).x;
}

TEST_F(NavMeshAgentTest, SlidesAlongARotatedObstacle) {
    AddGround({20, 0, 20});
    NavMeshObstacle* wall = AddBox({8, 2, 1}, {0, 1, 0}, 30.0f);
    const glm::vec3 along = wall->transform().right();
    const glm::vec3 across = wall->transform().forward();
    NavMeshAgent* agent = AddAgent(-3.0f * across);
    Bake();
    // Walking into the wall at a slant: the agent keeps its margin and slides along it.
    for (int frame = 0; frame < 60; ++frame) {
        agent->Move(glm::normalize(across + 0.5f * along) * 0.1f);
        ASSERT_LT(glm::dot(At(agent), across), -(0.5f + kRadius - kVoxel)) << "frame " << frame;
    }
    EXPECT_GT(glm::dot(At(agent), along), 2.0f);
}

struct EdgeCase {
    const char* name;
    glm::vec3 direction;
};

TEST_F(NavMeshAgentTest, NeverLeavesTheGroundsEdge) {
    AddGround({20, 0, 20});
    NavMeshAgent* agent = AddAgent({0, 0, 0});
    Bake();
    const float limit = 10.0f - kRadius + 0.05f;
    for (const EdgeCase& c : {EdgeCase{"+x", {1, 0, 0}}, EdgeCase{"-z", {0, 0, -1}}, EdgeCase{"diagonal", {-1, 0, 1}},
                              EdgeCase{"shallow", {1, 0, 0.2f}}}) {
        SCOPED_TRACE(c.name);
        agent->Warp({0, 0, 0});
        Walk(agent, c.direction, 300);  // 30 m: three times the way to the edge
        EXPECT_LE(std::abs(At(agent).x), limit);
        EXPECT_LE(std::abs(At(agent).z), limit);
        EXPECT_GT(std::max(std::abs(At(agent).x), std::abs(At(agent).z)), limit - 2 * kVoxel) << "stopped short";
        EXPECT_NEAR(At(agent).y, 0.0f, 0.01f);
        EXPECT_TRUE(agent->isOnNavMesh());
    }
    // One long move is split up and ends at the edge as well.
    agent->Warp({0, 0, 0});
    agent->Move({0, 0, 50});
    EXPECT_NEAR(At(agent).z, 10.0f - kRadius, 2 * kVoxel);
}

TEST_F(NavMeshAgentTest, OtherCodeMayMoveItOffTheMeshUntilItsNextMove) {
    AddGround({20, 0, 20});
    AddBox({4, 2, 4}, {0, 1, 0});
    NavMeshAgent* agent = AddAgent({5, 0, 0});
    Bake();
    ASSERT_TRUE(agent->Move({0.1f, 0, 0}));

    struct Shove {
        const char* name;
        glm::vec3 to;
        glm::vec3 expected;  // where the next Move(zero) puts it
    };
    const Shove shoves[] = {
        {"off the edge", {14, 0.3f, 1}, {10 - kRadius, 0, 1}},
        {"into the obstacle", {1.2f, 0, 0.5f}, {2 + kRadius, 0, 0.5f}},
        {"up in the air", {6, 1.5f, 0}, {6, 0, 0}},
        {"sunk below", {-6, -0.6f, 5}, {-6, 0, 5}},
    };
    for (const Shove& s : shoves) {
        SCOPED_TRACE(s.name);
        agent->transform().SetPosition(s.to);
        world.RunFrames(3);
        EXPECT_EQ(At(agent), s.to) << "moved between Moves";
        agent->Move({});
        EXPECT_NEAR(At(agent).x, s.expected.x, 2 * kVoxel);
        EXPECT_NEAR(At(agent).y, s.expected.y, 0.01f);
        EXPECT_NEAR(At(agent).z, s.expected.z, 2 * kVoxel);
        EXPECT_TRUE(agent->isOnNavMesh());
    }
    agent->transform().SetPosition({14, 0, 1});
    EXPECT_FALSE(agent->isOnNavMesh());
}

TEST_F(NavMeshAgentTest, FollowsTheGroundHeight) {
    // A ramp tilted 10 degrees, rising toward +z, and a flat landing at its top.
    const float slope = std::tan(glm::radians(10.0f));
    AddGround({6, 0, 20}, {0, 0, 0}, {-10, 0, 0});
    const float topZ = 10.0f * std::cos(glm::radians(10.0f));
    const float topY = 10.0f * std::sin(glm::radians(10.0f));
    AddGround({6, 0, 6}, {0, topY, topZ + 3.0f});
    NavMeshAgent* agent = AddAgent({0, -1, -8});
    agent->SetBaseOffset(1.0f);
    Bake();
    ASSERT_TRUE(world.nav().hasMesh()) << world.nav().lastBakeError();
    for (int frame = 0; frame < 220; ++frame) {
        agent->Move({0, 0, 0.1f});
        const glm::vec3 p = At(agent);
        const float ground = p.z < topZ ? p.z * slope : topY;
        ASSERT_NEAR(p.y - 1.0f, ground, 0.1f) << "at z=" << p.z;
    }
    EXPECT_GT(At(agent).z, topZ + 1.0f) << "did not reach the landing";
}

// Flat polygons answer their height without asking Detour: a point on flat ground or on
// the raised landing must stand exactly where Detour's nearest point stands, to the bit, or
// seeded runs would drift; one on the ramp still follows its slope.
TEST_F(NavMeshAgentTest, SurfaceMovesStandAtTheMeshsOwnHeightToTheBit) {
    AddGround({20, 0, 20});
    AddGround({6, 0, 20}, {0, 0, 15}, {-10, 0, 0});
    const float topY = 10.0f * std::sin(glm::radians(10.0f));
    AddGround({8, 0, 8}, {0, topY, 28.5f});
    AddBox({2, 2, 2}, {5, 1, -5}, 30.0f);
    Bake();
    ASSERT_TRUE(world.nav().hasMesh()) << world.nav().lastBakeError();
    const engine::NavWorld& nav = world.nav();
    engine::NavWorld::PolyId landingPoly = 0;
    glm::vec3 landing;
    ASSERT_TRUE(nav.FindNearest({0, topY, 28.5f}, {0.1f, 1.0f, 0.1f}, landingPoly, landing));
    ASSERT_NE(landing.y, 0.0f);
    int tried = 0, sloped = 0, landed = 0;
    for (float z = -9.7f; z < 32.0f; z += 0.61f)
        for (float x = -9.7f; x < 10.0f; x += 0.53f) {
            engine::NavWorld::PolyId poly = 0;
            glm::vec3 nearest;
            if (!nav.FindNearest({x, 3.0f, z}, {0.1f, 5.0f, 0.1f}, poly, nearest)) continue;
            glm::vec3 moved = nearest;
            ASSERT_TRUE(nav.MoveAlongSurface(poly, moved, nearest));
            const bool onRamp = nearest.y != 0.0f && nearest.y != landing.y;
            if (onRamp) ASSERT_NEAR(moved.y, nearest.y, 1e-4f) << "at " << x << ", " << z;
            else ASSERT_EQ(moved.y, nearest.y) << "at " << x << ", " << z;
            ++tried;
            sloped += onRamp;
            landed += nearest.y == landing.y;
        }
    EXPECT_GT(tried, 1000);
    EXPECT_GT(landed, 50) << "the landing was sampled too";
    EXPECT_GT(sloped, 50) << "the ramp was sampled too";
}

TEST_F(NavMeshAgentTest, SurfacesFollowTheirTransform) {
    // A 20 x 4 strip turned a quarter about Y runs along z, moved 30 m to the side.
    AddGround({20, 0, 4}, {30, 2, 0}, {0, 90, 0});
    NavMeshAgent* agent = AddAgent({30, 2, 0});
    Bake();
    Walk(agent, {1, 0, 0}, 100);
    EXPECT_NEAR(At(agent).x, 32.0f - kRadius, 2 * kVoxel);
    Walk(agent, {0, 0, 1}, 200);
    EXPECT_NEAR(At(agent).z, 10.0f - kRadius, 2 * kVoxel);
    EXPECT_NEAR(At(agent).y, 2.0f, 0.01f);
}

TEST_F(NavMeshAgentTest, ANewBakeDropsWhatAgentsRemembered) {
    NavMeshSurface* ground = AddGround({20, 0, 20});
    NavMeshAgent* agent = AddAgent({0, 0, 0});
    Bake();
    agent->Move({1, 0, 0});
    // The level changes under the agent: the ground moves up and aside.
    ground->transform().SetPosition({40, 3, 0});
    Bake();
    ASSERT_TRUE(agent->Move({}));
    EXPECT_NEAR(At(agent).x, 30.0f + kRadius, 2 * kVoxel);
    EXPECT_NEAR(At(agent).y, 3.0f, 0.01f);
}

TEST_F(NavMeshAgentTest, WarpSamplePositionAndPaths) {
    AddGround({20, 0, 20});
    AddBox({8, 2, 1}, {0, 1, 0});
    NavMeshAgent* agent = AddAgent({0, 0, -5});
    Bake();
    engine::NavWorld& nav = world.nav();

    glm::vec3 out;
    EXPECT_TRUE(nav.SamplePosition({3, 1, 3}, 1.5f, out));
    EXPECT_NEAR(out.y, 0.0f, 0.01f);
    EXPECT_FALSE(nav.SamplePosition({30, 0, 0}, 5.0f, out));
    EXPECT_TRUE(nav.SamplePosition({0, 0, 0}, 1.5f, out));  // inside the box: its margin's edge
    EXPECT_NEAR(std::abs(out.z), 0.5f + kRadius, 2 * kVoxel);

    EXPECT_TRUE(agent->Warp({7, 0, 7}));
    EXPECT_NEAR(At(agent).x, 7.0f, 1e-4f);
    EXPECT_FALSE(agent->Warp({300, 0, 0}));

    std::vector<glm::vec3> corners;
    ASSERT_TRUE(nav.FindPath({0, 0, -5}, {0, 0, 5}, corners));
    ASSERT_GE(corners.size(), 3u) << "a straight line would cross the box";
    for (const glm::vec3& c : corners) EXPECT_GT(DistanceOutside(c, {0, 0, 0}, {4, 0.5f}), kRadius - kVoxel);
    EXPECT_FALSE(nav.FindPath({0, 0, -5}, {0, 0, 40}, corners));
}

}  // namespace
}  // namespace navtest
