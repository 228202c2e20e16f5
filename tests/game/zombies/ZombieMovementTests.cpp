/*
 * Checks how zombies move: waiting for the level to start, chasing the player over the walkable
 * surface, being held, knocked back and sunk into the ground on death. Each test places the player
 * and the zombies, calls StartLevel to let the chase begin, then steps time and compares
 * positions. Holds share one flag, read through PreventMovement, so several tests check which
 * caller's release ends a hold and when.
 */
#include <cmath>

#include "ZombieFixture.h"

namespace zombietest {
namespace {

class ZombieMovementTest : public ZombieFixture {
protected:
    engine::NavMeshAgent* Agent(Zombie* z) { return z->GetComponent<engine::NavMeshAgent>(); }
};

TEST_F(ZombieMovementTest, WaitsForTheStartThenWalksAtTheTargetAtOneUnitASecondFacingItsWay) {
    const std::vector<glm::vec3> starts = {{8, 0, 0}, {0, 0, -8}, {-6, 0, 6}};
    BuildLevel({0, 0, 0}, starts);
    Seconds(1.0f);
    for (size_t i = 0; i < zombies.size(); ++i) {
        EXPECT_LT(FlatDistance(At(zombies[i]), starts[i]), 0.02f) << "zombie " << i << " moved before the start";
        // Placed on the ground, it stands at its base offset: level with the target point.
        EXPECT_NEAR(At(zombies[i]).y, 1.0f, 0.05f) << "zombie " << i;
    }

    StartLevel();
    Seconds(2.0f);
    for (size_t i = 0; i < zombies.size(); ++i) {
        SCOPED_TRACE("zombie " + std::to_string(i));
        const glm::vec3 at = At(zombies[i]);
        // Two seconds at one unit a second shorten each distance by 2: the zombie at (8, 0, 0)
        // ends 6 away, the one at (-6, 0, 6) goes from about 8.49 to 6.49.
        EXPECT_NEAR(FlatDistance(at, PlayerAt()), glm::length(starts[i]) - 2.0f, 0.05f);
        // The player stands at the origin, so the way to it is the negated position with height
        // left out.
        const glm::vec3 toTarget = glm::normalize(glm::vec3(-at.x, 0, -at.z));
        EXPECT_GT(glm::dot(zombies[i]->transform().forward(), toTarget), 0.999f);
        EXPECT_TRUE(Agent(zombies[i])->isOnNavMesh());
    }
}

TEST_F(ZombieMovementTest, ATargetOffTheWalkableSurfaceLeavesTheZombieSlidingAlongItsEdge) {
    BuildLevel({22, 0, 0}, {{9, 0, 4}});
    StartLevel();
    // Checked on every frame for ten seconds, because a brief step off the surface would be missed
    // by looking only at the end.
    for (int frame = 0; frame < 60 * 10; ++frame) {
        world->RunFrames(1);
        ASSERT_TRUE(Agent(zombies[0])->isOnNavMesh()) << "frame " << frame;
        ASSERT_LT(At(zombies[0]).x, 15.0f) << "frame " << frame;
    }
    EXPECT_GT(At(zombies[0]).x, 14.0f) << "the zombie never reached the edge";
    EXPECT_LT(At(zombies[0]).z, 3.0f) << "the zombie did not slide along the edge";
}

TEST_F(ZombieMovementTest, AHeldZombieNeitherWalksNorTurnsAndATimedReleaseEndsAnyHold) {
    BuildLevel({0, 0, 0}, {{6, 0, 0}});
    ZombieMovement* movement = zombies[0]->ZombieMovement();
    StartLevel();
    Seconds(0.5f);
    movement->SetPreventMovement(true);  // as the UI does when a place screen opens
    const glm::vec3 heldAt = At(zombies[0]);
    const glm::quat heldFacing = zombies[0]->transform().rotation();
    player->transform().SetPosition({0, 0, 8});  // a turn would show
    Seconds(1.0f);
    EXPECT_LT(FlatDistance(At(zombies[0]), heldAt), 0.01f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped.
    EXPECT_GT(std::abs(glm::dot(zombies[0]->transform().rotation(), heldFacing)), 0.9999f);

    // A hit's short hold ends the screen's hold too, and counts real time.
    engine::Time::SetTimeScale(0.0f);
    // With the time scale at 0 a scaled timer would never finish. The samples at 0.25 s and 0.35 s
    // lie on either side of the 0.3 s hold.
    movement->DelayMovement(0.3f);
    Seconds(0.25f);
    EXPECT_TRUE(movement->PreventMovement());
    Seconds(0.1f);
    EXPECT_FALSE(movement->PreventMovement());
    engine::Time::SetTimeScale(1.0f);
    Seconds(0.5f);
    EXPECT_GT(FlatDistance(At(zombies[0]), heldAt), 0.4f) << "released, the zombie chases again";
}

TEST_F(ZombieMovementTest, KnockBackPushesAwayFromTheCharacterThenHoldsForASecond) {
    BuildLevel({0, 0, 0}, {{0, 0, 2.5f}});
    ZombieMovement* movement = zombies[0]->ZombieMovement();
    auto* body = zombies[0]->GetComponent<engine::Rigidbody>();
    StartLevel();
    world->RunFrames(1);
    const float before = FlatDistance(At(zombies[0]), PlayerAt());
    movement->KnockBack();
    EXPECT_TRUE(movement->PreventMovement());
    Seconds(0.3f);
    const float pushed = FlatDistance(At(zombies[0]), PlayerAt());
    EXPECT_GT(pushed, before + 0.5f);
    // The mask removes vertical speed, so just the sideways push has to have died out.
    EXPECT_LT(glm::length(body->velocity() * glm::vec3(1, 0, 1)), 0.05f) << "the push ends at rest";
    EXPECT_LT(std::abs(At(zombies[0]).x), 0.05f) << "straight away from the character";
    // Brings the time since the knock-back to 0.9 s, still held; the next wait brings it to 1.1 s,
    // past the one-second hold.
    Seconds(0.6f);
    EXPECT_TRUE(movement->PreventMovement());
    EXPECT_NEAR(FlatDistance(At(zombies[0]), PlayerAt()), pushed, 0.05f);
    Seconds(0.2f);
    EXPECT_FALSE(movement->PreventMovement());
    Seconds(0.5f);
    EXPECT_LT(FlatDistance(At(zombies[0]), PlayerAt()), pushed - 0.3f) << "back on the chase";
}

TEST_F(ZombieMovementTest, KnockBackFromTheCharactersOwnSpotHoldsWithoutAPush) {
    BuildLevel({0, 0, 0}, {{5, 0, 5}});
    // With the collider on, placing the player inside the zombie could push the two apart and hide
    // what KnockBack itself does.
    player->GetComponent<engine::CapsuleCollider>()->SetEnabled(false);
    StartLevel();
    world->RunFrames(1);
    player->transform().SetPosition(At(zombies[0]));
    const glm::vec3 at = At(zombies[0]);
    zombies[0]->ZombieMovement()->KnockBack();
    Seconds(0.5f);
    EXPECT_LT(FlatDistance(At(zombies[0]), at), 0.02f);
    // With both at one spot the direction away has zero length, and normalizing that would give
    // NaN, which would then spread into the position.
    EXPECT_FALSE(std::isnan(At(zombies[0]).x));
    EXPECT_TRUE(zombies[0]->ZombieMovement()->PreventMovement());
}

TEST_F(ZombieMovementTest, DownDeathMovementSinksTwoUnitsInASecondThenTheZombieIsGone) {
    BuildLevel({0, 0, 0}, {{5, 0, 0}});
    StartLevel();
    Seconds(0.2f);
    ZombieMovement* movement = zombies[0]->ZombieMovement();
    const glm::vec3 start = At(zombies[0]);
    movement->DelayMovement(0.1f);  // a hit's hold whose release comes due mid-sink
    movement->DownDeathMovement();
    // Holds a handle because the zombie is destroyed during this test, and the handle can be
    // tested afterwards.
    engine::Ref<Zombie> zombie = zombies[0];
    Seconds(0.5f);
    ASSERT_TRUE(zombie);
    // The default ease (out-quad) is three quarters down at half time.
    EXPECT_NEAR(At(zombie.Get()).y, start.y - 1.5f, 0.05f);
    // At 0.95 s the ease has covered 1 - 0.05 squared, or 0.9975 of the two units, so the depth is
    // already within tolerance while the zombie still exists.
    Seconds(0.45f);
    ASSERT_TRUE(zombie);
    EXPECT_NEAR(At(zombie.Get()).y, start.y - 2.0f, 0.02f);
    EXPECT_LT(FlatDistance(At(zombie.Get()), start), 0.01f) << "a sinking zombie never walks again";
    Seconds(0.1f);
    EXPECT_FALSE(zombie);
    // The entry stays in the list after the object is gone, so code walking the list must test
    // each handle before using it.
    ASSERT_EQ(controller->Zombies().size(), 1u);
    EXPECT_FALSE(controller->Zombies()[0]) << "the list's handle reads empty, never dangles";
}

}  // namespace
}  // namespace zombietest
