#include <cmath>

#include "NavFixture.h"

namespace navtest {
namespace {

constexpr float kRadius = 0.4f;

class CrowdSeparationTest : public NavFixture {
protected:
    NavMeshAgent* AddWalker(glm::vec3 position) {
        NavMeshAgent* agent = AddAgent(position);
        agent->SetRadius(kRadius);
        agent->SetSeparation(true);
        return agent;
    }
    /// Frames in which `walkers` walk on the spot (a Move of nothing), as chasers at
    /// their target do.
    void Frames(const std::vector<NavMeshAgent*>& walkers, int count) {
        for (int i = 0; i < count; ++i) {
            for (NavMeshAgent* agent : walkers) agent->Move({});
            world.RunFrames(1);
        }
    }
    static float Gap(NavMeshAgent* a, NavMeshAgent* b) {
        glm::vec3 d = At(a) - At(b);
        d.y = 0.0f;
        return glm::length(d);
    }
};

// A heap of walkers on one spot and in a tight clump spreads until no two overlap, and
// they stay on the mesh and on the ground; agents far apart never feel each other.
TEST_F(CrowdSeparationTest, AHeapSpreadsToTheirRadiiOnTheGround) {
    AddGround({30, 0, 30});
    std::vector<NavMeshAgent*> heap;
    for (int i = 0; i < 12; ++i) heap.push_back(AddWalker({0.05f * (i % 3), 0, 0.05f * (i / 3)}));
    heap.push_back(AddWalker({0, 0, 0}));  // two exactly on one spot
    NavMeshAgent* loner = AddWalker({10, 0, 10});
    Bake();
    ASSERT_TRUE(world.nav().hasMesh()) << world.nav().lastBakeError();
    heap.push_back(loner);

    Frames(heap, 300);
    float closest = 1e9f;
    for (size_t i = 0; i + 1 < heap.size(); ++i)
        for (size_t j = i + 1; j + 1 < heap.size(); ++j) closest = std::min(closest, Gap(heap[i], heap[j]));
    EXPECT_GT(closest, 2 * kRadius * 0.95f);
    for (NavMeshAgent* agent : heap) {
        EXPECT_TRUE(agent->isOnNavMesh());
        EXPECT_NEAR(At(agent).y, 0.0f, 0.05f);
    }
    EXPECT_NEAR(At(loner).x, 10.0f, 1e-4f);
    EXPECT_NEAR(At(loner).z, 10.0f, 1e-4f);
}

// Only walking agents give way: one that other code holds (a knock-back, a sinking
// death) stays where it is and the walker moves round it; agents without separation,
// or taken out of it, pass through each other as before.
TEST_F(CrowdSeparationTest, HeldAgentsStayPutAndOnlySeparatingAgentsPush) {
    AddGround({30, 0, 30});
    NavMeshAgent* held = AddWalker({0, 0, 0});
    NavMeshAgent* walker = AddWalker({0.3f, 0, 0});
    NavMeshAgent* ghost = AddAgent({-5, 0, 0});
    NavMeshAgent* other = AddWalker({-5.2f, 0, 0});
    NavMeshAgent* leaver = AddWalker({5, 0, 0});
    NavMeshAgent* stayer = AddWalker({5.2f, 0, 0});
    Bake();
    ASSERT_TRUE(world.nav().hasMesh()) << world.nav().lastBakeError();
    leaver->SetSeparation(false);

    Frames({walker, ghost, other, leaver, stayer}, 120);
    EXPECT_NEAR(At(held).x, 0.0f, 1e-5f);
    EXPECT_NEAR(At(held).z, 0.0f, 1e-5f);
    EXPECT_GT(Gap(held, walker), 2 * kRadius * 0.95f);
    EXPECT_NEAR(Gap(ghost, other), 0.2f, 1e-4f) << "an agent without separation was pushed";
    EXPECT_NEAR(Gap(leaver, stayer), 0.2f, 1e-4f) << "an agent taken out of the crowd was pushed";

    // A disabled agent leaves the crowd; enabled again it takes part again.
    EXPECT_EQ(world.nav().crowd().agentCount(), 4);
    walker->SetEnabled(false);
    EXPECT_EQ(world.nav().crowd().agentCount(), 3);
    walker->SetEnabled(true);
    EXPECT_EQ(world.nav().crowd().agentCount(), 4);
    engine::Destroy(&walker->gameObject());
    world.RunFrames(1);
    EXPECT_EQ(world.nav().crowd().agentCount(), 3);
}

// A crowd packed in its square and one strewn to the ends of the level find their close
// pairs differently; the heap in the middle must end exactly alike in both, and pairs on
// the crowd's outermost cells must part as well as any.
std::vector<glm::vec3> HeapWithPairsAt(float corner, float& cornerGap) {
    engine::World world;
    auto add = [](glm::vec3 at) {
        GameObject* go = GameObject::Create("Walker");
        go->transform().SetPosition(at);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->SetRadius(kRadius);
        agent->SetSeparation(true);
        return agent;
    };
    GameObject::Create("Ground")->AddComponent<NavMeshSurface>()->SetSize({30, 0, 30});
    std::vector<NavMeshAgent*> heap, pairs;
    for (int i = 0; i < 12; ++i) heap.push_back(add({0.05f * (i % 3), 0, 0.05f * (i / 3)}));
    for (float side : {-corner, corner}) {
        pairs.push_back(add({side, 0, side}));
        pairs.push_back(add({side + 0.2f * (side > 0 ? -1.0f : 1.0f), 0, side}));
    }
    world.nav().OnSceneLoaded(world.scenes().activeScene());
    EXPECT_TRUE(world.nav().hasMesh()) << world.nav().lastBakeError();
    for (int frame = 0; frame < 120; ++frame) {
        for (NavMeshAgent* agent : heap) agent->Move({});
        for (NavMeshAgent* agent : pairs) agent->Move({});
        world.RunFrames(1);
    }
    cornerGap = 1e9f;
    for (size_t i = 0; i < pairs.size(); i += 2) {
        glm::vec3 d = pairs[i]->transform().position() - pairs[i + 1]->transform().position();
        cornerGap = std::min(cornerGap, glm::length(glm::vec2(d.x, d.z)));
    }
    std::vector<glm::vec3> at;
    for (NavMeshAgent* agent : heap) at.push_back(agent->transform().position());
    return at;
}

TEST(CrowdSeparationGrid, PackedAndStrewnCrowdsPushAlikeAndPartPairsAtTheirEdges) {
    engine::Log::SetEchoToStderr(false);
    float packedGap = 0.0f, strewnGap = 0.0f;
    const std::vector<glm::vec3> packed = HeapWithPairsAt(5.0f, packedGap);
    const std::vector<glm::vec3> strewn = HeapWithPairsAt(14.0f, strewnGap);
    engine::Log::SetEchoToStderr(true);
    ASSERT_EQ(packed.size(), strewn.size());
    for (size_t i = 0; i < packed.size(); ++i) EXPECT_EQ(packed[i], strewn[i]) << "walker " << i;
    EXPECT_GT(packedGap, 2 * kRadius * 0.95f);
    EXPECT_GT(strewnGap, 2 * kRadius * 0.95f);
}

// Walkers pressed against a wall are pushed along the surface, never through the edge.
TEST_F(CrowdSeparationTest, PushesSlideAlongTheMeshEdge) {
    AddGround({6, 0, 6});
    std::vector<NavMeshAgent*> row;
    for (int i = 0; i < 6; ++i) row.push_back(AddWalker({2.4f, 0, -0.5f + 0.1f * i}));
    Bake();
    ASSERT_TRUE(world.nav().hasMesh()) << world.nav().lastBakeError();
    for (int frame = 0; frame < 200; ++frame) {
        for (NavMeshAgent* agent : row) agent->Move({0.05f, 0, 0});  // into the edge
        world.RunFrames(1);
    }
    for (NavMeshAgent* agent : row) {
        EXPECT_TRUE(agent->isOnNavMesh());
        EXPECT_LT(At(agent).x, 3.0f);
    }
    EXPECT_GT(Gap(row.front(), row.back()), 4 * kRadius) << "the row did not spread along the edge";
}

}  // namespace
}  // namespace navtest
