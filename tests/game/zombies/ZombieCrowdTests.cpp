#include <cmath>

#include <nlohmann/json.hpp>

#include "ZombieFixture.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace zombietest {
namespace {

// The horde with the levels' collision matrix: zombie bodies ignore the ground and each
// other, their agents hold them on the surface and the crowd's push keeps them apart.
class ZombieCrowdTest : public ZombieFixture {
protected:
    static constexpr int kBite = 10;  // the template's damage

    void SetUp() override {
        ZombieFixture::SetUp();
        std::string error;
        const nlohmann::json* settings = world->data()->buildSettings();
        ASSERT_TRUE(settings && settings->contains("physics"));
        ASSERT_TRUE(world->physics().Configure((*settings)["physics"], error)) << error;
    }
};

// A character who stands still among chasers coming from all sides is bitten again and
// again: the push lets the crowd through to it instead of holding it off, and spreads the
// chasers round it instead of heaping them on one spot; every zombie stays on the ground.
TEST_F(ZombieCrowdTest, StandingStillAmongChasersGetsBittenByTheCrowd) {
    std::vector<glm::vec3> chasers;
    for (int i = 0; i < 18; ++i) {
        const float angle = i * 2.3999632f;  // spread round the character
        const float radius = 2.5f + 0.5f * i;
        chasers.push_back({radius * std::cos(angle), 0, radius * std::sin(angle)});
    }
    BuildLevel({0, 0, 0}, chasers);
    // The character's body as on its template: the horde can shove it.
    auto* body = player->GetComponent<engine::Rigidbody>();
    body->SetIsKinematic(false);
    body->SetMass(1);
    body->SetFreezeRotation(true);
    StartLevel();
    Seconds(0.1f);  // the character's health is set up by then
    constexpr int kPlenty = 1000000;  // no death ends the count
    health->SetPlayerHealth(kPlenty);
    Seconds(20.0f);

    EXPECT_GE((kPlenty - health->Health()) / kBite, 10) << "the horde hardly bites a character standing still";
    int heaped = 0;
    for (size_t i = 0; i < zombies.size(); ++i) {
        EXPECT_NEAR(At(zombies[i]).y, 1.0f, 0.05f) << "zombie " << i << " left the ground";
        for (size_t j = i + 1; j < zombies.size(); ++j) heaped += FlatDistance(At(zombies[i]), At(zombies[j])) < 0.6f;
    }
    EXPECT_EQ(heaped, 0) << "zombies heap up on one spot";
}

}  // namespace
}  // namespace zombietest
