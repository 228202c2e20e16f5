/*
 * Tests contact in both directions: a zombie biting the character, and a hit object striking a
 * zombie. Bites are counted through the haptic pulses they play and checked against the
 * character's health, while strikes are noted frame by frame by a recording component. Zombies are
 * mostly held in place, so that contacts begin when a test moves something. The stored level state
 * gates both directions, so each test sets it before it expects a reaction.
 */
#include "ZombieFixture.h"
#include "engine/anim/Animator.h"
#include "game/player/PlayerController.h"
#include "game/weapons/IHitToZombie.h"
#include "game/zombies/ZombieAnimation.h"

namespace zombietest {
namespace {

class ZombieAttackTest : public ZombieFixture {
protected:
    /// Steps the character out of reach, then against the zombie's front, so a contact
    /// starts anew.
    void Touch(Zombie* z) {
        // Drops the zombie's height so that the character stays on the ground. The two frames
        // after each move let physics see both positions; without the first pair the old contact
        // would never end and no new one would begin.
        const glm::vec3 feet(At(z).x, 0, At(z).z);
        player->transform().SetPosition(feet + glm::vec3(0, 0, -6));
        world->RunFrames(2);
        player->transform().SetPosition(feet + glm::vec3(0, 0, -0.8f));
        world->RunFrames(2);
    }
};

// The expected count also gives the expected damage and whether the indicator shows: one bite
// leaves 100 - 10 = 90 health and the indicator on.
struct BiteCase {
    LevelState state;
    int bites;
};

TEST_F(ZombieAttackTest, BitesOnlyWhileTheLevelRuns) {
    for (BiteCase c : {BiteCase{LevelState::LevelOpened, 0}, BiteCase{LevelState::LevelStarted, 1},
                       BiteCase{LevelState::LevelFinished, 0}}) {
        SCOPED_TRACE("level state " + std::to_string(static_cast<int>(c.state)));
        // Clears the zombie list and the recorded haptics; otherwise zombies[0] and the bite count
        // would still be those of the case before.
        Restart();
        BuildLevel({0, 0, -6}, {{0, 0, 3}});
        zombies[0]->ZombieMovement()->SetPreventMovement(true);
        world->RunFrames(1);
        // Stores the state without raising the start event, so the bite depends on the stored
        // value alone.
        LevelManager::SetCurrentLevelState(c.state);
        Touch(zombies[0]);
        EXPECT_EQ(Bites(), c.bites);
        EXPECT_EQ(health->Health(), kFullHealth - 10 * c.bites);
        EXPECT_EQ(damageIndicator->activeSelf(), c.bites > 0);
    }
}

TEST_F(ZombieAttackTest, ABiteNeedsANewContactAndTheCooldownOver) {
    BuildLevel({0, 0, -6}, {{0, 0, 3}});
    Zombie* z = zombies[0];
    z->ZombieMovement()->SetPreventMovement(true);
    StartLevel();
    world->RunFrames(1);

    Touch(z);
    ASSERT_EQ(Bites(), 1);
    EXPECT_EQ(health->Health(), kFullHealth - 10);
    EXPECT_TRUE(z->ZombieAnimation()->Animator()->IsInState(0, "Attack"));
    EXPECT_TRUE(damageIndicator->activeSelf());

    Touch(z);  // 4 frames after the first bite: still cooling down
    EXPECT_EQ(Bites(), 1);
    // With the 4 frames of each touch around these 24, the next contact comes about 32 frames, or
    // 0.53 s, after the first bite. The cooldown has to be over by then.
    Seconds(0.4f);
    EXPECT_FALSE(damageIndicator->activeSelf()) << "the flash lasts 0.3 s";
    Touch(z);
    EXPECT_EQ(Bites(), 2);
    EXPECT_EQ(health->Health(), kFullHealth - 20);

    // Pressed against the character, a chasing zombie bites once, however long it pushes.
    z->ZombieMovement()->SetPreventMovement(false);
    // Lets the second bite's cooldown run out, so that the touch brings the third bite. The 2 s of
    // pushing after it would add more if a lasting contact could bite again.
    Seconds(0.5f);
    Touch(z);
    Seconds(2.0f);
    EXPECT_EQ(Bites(), 3);
}

TEST_F(ZombieAttackTest, ZombiesThatReachTheCharacterTogetherBiteIndependently) {
    BuildLevel({0, 0, 0}, {{-2, 0, 2}, {2, 0, 2}});
    StartLevel();
    Seconds(3.0f);
    // One bite each: a cooldown shared by the horde would swallow the second zombie's bite, and
    // staying in contact earns no further one.
    EXPECT_EQ(Bites(), 2);
    EXPECT_EQ(health->Health(), kFullHealth - 20);
}

/// A weapon's hit object: notes every zombie it is handed.
class RecordingHit : public engine::Component, public IHitToZombie {
public:
    // The frame number of each hit, so tests can check both how many came and how far apart they
    // were.
    std::vector<int64_t> frames;
    engine::Ref<Zombie> last;
    void OnHit(Zombie& zombie) override {
        frames.push_back(engine::Time::frameCount());
        last = &zombie;
    }
};

class ZombieBeingAttackedTest : public ZombieAttackTest {
protected:
    /// A held zombie hanging in the air, so the only contact is the one the test makes.
    Zombie* Floating() {
        Zombie* z = zombies[0];
        z->ZombieMovement()->SetPreventMovement(true);
        auto* body = z->GetComponent<engine::Rigidbody>();
        // Without gravity and with every axis frozen, the body neither falls nor gives way to the
        // hit object set against it.
        body->SetUseGravity(false);
        body->SetConstraints(engine::kFreezeAll);
        z->transform().SetPosition({8, 6, 8});
        return z;
    }
    // The body is kinematic, so the object stays where it is put. Placed 0.5 from the zombie's
    // centre, its 0.6 cube reaches to within 0.2 of it and overlaps the body.
    RecordingHit* HitObject(glm::vec3 at, const std::string& tag = "_Hit") {
        GameObject* go = GameObject::Create("Hit");
        go->SetTag(tag);
        go->transform().SetPosition(at);
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 0.6f, 0.6f});
        return go->AddComponent<RecordingHit>();
    }
};

TEST_F(ZombieBeingAttackedTest, AStayingHitObjectHitsOnContactThenAtMostFiveTimesASecond) {
    BuildLevel({0, 0, -6}, {{8, 0, 8}});
    Zombie* z = Floating();
    StartLevel();
    world->RunFrames(2);
    RecordingHit* hit = HitObject(At(z) + glm::vec3(0, 0, 0.5f));
    world->RunFrames(1);
    ASSERT_EQ(hit->frames.size(), 1u) << "the contact's start hits at once";
    EXPECT_EQ(hit->last.Get(), z);
    Seconds(1.0f);
    EXPECT_GE(hit->frames.size(), 1u + 4u);
    // Sixty frames hold at most five intervals of 12 frames (0.2 s). Four are accepted as well,
    // since an interval that ends a frame late, at 13, fits only four times.
    EXPECT_LE(hit->frames.size(), 1u + 5u);
    for (size_t i = 1; i < hit->frames.size(); ++i) EXPECT_GE(hit->frames[i] - hit->frames[i - 1], 12);
}

// A zombie left alone stops counting the interval; a hit object that comes back later must
// still hit at once and then keep to the interval, and one that lingers keeps hitting.
TEST_F(ZombieBeingAttackedTest, AHitObjectThatComesBackHitsAtOnceAndThenAtTheInterval) {
    BuildLevel({0, 0, -6}, {{8, 0, 8}});
    Zombie* z = Floating();
    StartLevel();
    world->RunFrames(2);
    RecordingHit* hit = HitObject(At(z) + glm::vec3(0, 0, 0.5f));
    world->RunFrames(1);
    ASSERT_EQ(hit->frames.size(), 1u);
    hit->transform().SetPosition(At(z) + glm::vec3(0, 0, 5));  // apart
    Seconds(1.0f);
    ASSERT_EQ(hit->frames.size(), 1u);
    const auto back = engine::Time::frameCount();
    hit->transform().SetPosition(At(z) + glm::vec3(0, 0, 0.5f));
    Seconds(1.0f);
    ASSERT_GE(hit->frames.size(), 2u + 4u);
    EXPECT_LE(hit->frames[1] - back, 2) << "the return hits at once";
    EXPECT_LE(hit->frames.size(), 2u + 5u);
    // Starts at the third hit, because the gap before the second is the time spent apart and not
    // an interval.
    for (size_t i = 2; i < hit->frames.size(); ++i) EXPECT_GE(hit->frames[i] - hit->frames[i - 1], 12);
}

TEST_F(ZombieBeingAttackedTest, OnlyHitObjectsHitAndOnlyWhileTheLevelRuns) {
    BuildLevel({0, 0, -6}, {{8, 0, 8}});
    Zombie* z = Floating();
    world->RunFrames(2);
    RecordingHit* early = HitObject(At(z) + glm::vec3(0, 0, 0.5f));
    RecordingHit* untagged = HitObject(At(z) + glm::vec3(0, 0, -0.5f), "Untagged");
    Seconds(0.5f);
    EXPECT_TRUE(early->frames.empty()) << "contacts before the start are ignored";
    StartLevel();
    Seconds(0.5f);
    EXPECT_TRUE(untagged->frames.empty());
    EXPECT_FALSE(early->frames.empty()) << "a contact that stays into the level hits once the interval passed";
    LevelManager::SetCurrentLevelState(LevelState::LevelFinished);
    // Read before another frame runs, so it holds exactly the hits made while the level was
    // running.
    const size_t hits = early->frames.size();
    Seconds(0.5f);
    EXPECT_EQ(early->frames.size(), hits) << "nothing reacts after the finish";
}

TEST_F(ZombieBeingAttackedTest, AHitSlowsTheCharactersTurning) {
    // Must be set before the level is built, since the controller is added there.
    withPlayerController = true;
    BuildLevel({0, 0, -6}, {{8, 0, 8}});
    PlayerController* playerController = player->PlayerController();
    ASSERT_NE(playerController, nullptr);
    Zombie* z = Floating();
    StartLevel();
    world->RunFrames(1);
    // Read with the level already running, so the hit is what changes between the two readings.
    const float before = playerController->CurrentRotationSensitivity();
    HitObject(At(z) + glm::vec3(0, 0, 0.5f));
    world->RunFrames(1);
    EXPECT_LT(playerController->CurrentRotationSensitivity(), before);
}

}  // namespace
}  // namespace zombietest
