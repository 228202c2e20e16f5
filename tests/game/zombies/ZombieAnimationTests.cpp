/*
 * Checks how a zombie's animator follows the level: idle before the start, walking at staggered
 * moments after it, held still by a hit freeze. The last case checks that the camera's wall fade
 * leaves the zombie's parts solid. Each test builds its level first, since the zombies exist only
 * from then on, and then runs whole frames, 60 to a second, before it reads animator states or
 * bone rotations.
 */
#include <set>

#include "ZombieFixture.h"
#include "engine/anim/Animator.h"
#include "engine/camera/CameraOcclusionFade.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameManager.h"
#include "game/zombies/ZombieAnimation.h"

namespace zombietest {
namespace {

class ZombieAnimationTest : public ZombieFixture {
protected:
    static engine::Animator* AnimatorOf(Zombie* z) { return z->ZombieAnimation()->Animator(); }
    int Walking() const {
        int n = 0;
        for (Zombie* z : zombies) n += AnimatorOf(z)->IsInState(0, "Walk") ? 1 : 0;
        return n;
    }
};

TEST_F(ZombieAnimationTest, IdleUntilTheStartThenTheHordeWalksOutOfStepSwingingItsArms) {
    std::vector<glm::vec3> starts;
    for (int i = 0; i < 8; ++i) starts.push_back({-7.0f + 2.0f * i, 0, 10});
    BuildLevel({0, 0, -10}, starts);
    Seconds(1.0f);
    for (Zombie* z : zombies) EXPECT_TRUE(AnimatorOf(z)->IsInState(0, "Idle"));
    EXPECT_EQ(Walking(), 0);

    StartLevel();
    Seconds(0.3f);
    const int early = Walking();
    EXPECT_LT(early, static_cast<int>(zombies.size())) << "every zombie started at once";
    Seconds(0.6f);
    EXPECT_EQ(Walking(), static_cast<int>(zombies.size())) << "all walk within 0.8 s";

    std::set<int> phases;
    // Only the place within the cycle counts, in hundredths: a normalized time of 1.37 gives 137
    // and then 37. With eight zombies, at least five different values are needed.
    for (Zombie* z : zombies) phases.insert(static_cast<int>(AnimatorOf(z)->GetCurrentStateNormalizedTime(0) * 100) % 100);
    EXPECT_GT(phases.size(), zombies.size() / 2) << "the walk cycles line up";

    engine::Transform* arm = zombies[0]->transform().Find("Model/ArmL");
    ASSERT_NE(arm, nullptr);
    const glm::quat a = arm->localRotation();
    Seconds(0.5f);  // half a cycle
    // The absolute dot product is the cosine of half the angle between the two poses, whichever
    // sign the quaternions carry. Below 0.99 the arm has turned by more than about 16 degrees.
    EXPECT_LT(std::abs(glm::dot(a, arm->localRotation())), 0.99f) << "the arms do not swing";
}

TEST_F(ZombieAnimationTest, AHitFreezeLastsItsDelayInRealTimeEvenThroughAPause) {
    BuildLevel({0, 0, -10}, {{0, 0, 10}, {3, 0, 10}});
    StartLevel();
    Seconds(1.0f);
    engine::Animator* animator = AnimatorOf(zombies[0]);
    zombies[0]->ZombieAnimation()->DelayAnimator(0.3f);
    EXPECT_EQ(animator->speed(), 0.0f);
    engine::Transform* arm = zombies[0]->transform().Find("Model/ArmL");
    const glm::quat frozen = arm->localRotation();
    // At half speed the 12 and 9 frames run below are 0.35 s of real time but only 0.175 s of
    // scaled time, so a freeze counted in scaled time would still hold at the last check.
    engine::Time::SetTimeScale(0.5f);
    Seconds(0.2f);
    EXPECT_GT(std::abs(glm::dot(frozen, arm->localRotation())), 0.99999f) << "the pose moved while frozen";
    GameManager::OnGamePaused.Raise();
    Seconds(0.15f);
    EXPECT_EQ(animator->speed(), 1.0f) << "the freeze's end plays again, pause or not";
    engine::Time::SetTimeScale(1.0f);

    // A zombie destroyed while frozen drops its pending end quietly.
    zombies[1]->ZombieAnimation()->DelayAnimator(0.3f);
    engine::Destroy(&zombies[1]->gameObject());
    // Outlasts the 0.3 s freeze, so its end falls due with the zombie gone. Getting through these
    // frames is the whole check.
    Seconds(0.5f);
}

TEST_F(ZombieAnimationTest, AZombieBetweenTheCameraAndTheCharacterStaysSolidWhileAWallThereFades) {
    // The shipped levels' wall fade works on the Default layer: the zombie's parts must not be
    // on it, or a zombie closing in from the camera's side would turn see-through.
    BuildLevel({0, 0, 0}, {{0, 0, -1.2f}});
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<engine::Camera>();
    camera->transform().SetPosition({0, 16, -12});
    auto* fade = camera->AddComponent<engine::CameraOcclusionFade>();
    fade->SetTarget(&player->transform());
    GameObject* wall = GameObject::Create("Wall");
    // The line from the camera to the character is about 6.7 high at z -5, inside the wall's 0 to
    // 8, and 1.6 high at the zombie's z of -1.2.
    wall->transform().SetPosition({3, 4, -5});
    wall->transform().SetLocalScale({12, 8, 0.5f});
    auto* wallRenderer = wall->AddComponent<engine::MeshRenderer>();
    Seconds(0.1f);

    EXPECT_TRUE(fade->IsFaded(*wallRenderer)) << "the fixture's sight line misses the wall";
    const auto parts = zombies[0]->gameObject().GetComponentsInChildren<engine::MeshRenderer>();
    ASSERT_FALSE(parts.empty());
    for (engine::MeshRenderer* part : parts) EXPECT_FALSE(fade->IsFaded(*part)) << part->gameObject().name();
}

}  // namespace
}  // namespace zombietest
