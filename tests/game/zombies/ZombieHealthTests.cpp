/*
 * Checks how zombies lose health and die: clamping, the timed death steps, brain drops, the finish
 * button, the material flash, load errors and the effects a first hit builds. Most tests build a
 * level from a list of positions, set health directly or through Kill, then step the world with
 * Seconds or RunFrames, because the delayed steps come only as frames run. The results are read
 * from shared fixture state, such as the controller's zombie list and the counts of active and
 * pooled brains. ZombieFlash keeps that fixture but loads a single object tree instead of a level.
 */
#include <cmath>

#include "../player/CombatLevel.h"
#include "engine/anim/Animator.h"
#include "engine/data/DataLibrary.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/hits/HitRules.h"
#include "game/zombies/ZombieAnimation.h"
#include "game/zombies/ZombieMovement.h"
#include "game/zombies/ZombieParticle.h"
#include "game/zombies/ZombieRenderer.h"

namespace combattest {
namespace {

using ZombieHealthTest = CombatLevel;

// Matches by pointer identity, so another zombie of the same kind or at the same place does not
// count, and an empty list gives false.
bool Listed(const std::vector<engine::Ref<Zombie>>& list, const Zombie* zombie) {
    for (const auto& z : list)
        if (z.Get() == zombie) return true;
    return false;
}

TEST_F(ZombieHealthTest, ADeathLeavesTheListsThenDropsThreeBrainsThenRunsTheSequenceInRealTime) {
    BuildLevel({{0, 0, 2.0f}});
    Seconds(0.1f);
    Zombie* zombie = zombies[0];
    ASSERT_TRUE(Listed(range->_zombiesInRange, zombie)) << "the zombie stands inside the range";
    // Counted before the death, so the three brains can be shown to come out of the pool rather
    // than being made anew.
    const int pooled = PooledBrains();

    // Half speed: every step of the death still comes on the real-time clock.
    engine::Time::SetTimeScale(0.5f);
    // At half speed a 0.05 s delay on the scaled clock would take 0.1 s here, well outside the
    // tolerance used below, so measuring unscaled time tells the two clocks apart.
    const float t0 = engine::Time::unscaledTime();
    float sequenceAt = -1.0f;
    int sequences = 0;
    // The callback writes to locals by reference and runs in a later frame, so those locals must
    // live until the sequence has run.
    zombie->ZombieHealth()->SetHealth(-50, [&] {
        ++sequences;
        sequenceAt = engine::Time::unscaledTime() - t0;
    });
    // No frame has run since SetHealth, so this block pins what the call does at once: health
    // stored, both lists left, movement held and the collider off. The brains are still to come.
    EXPECT_EQ(zombie->ZombieHealth()->Health, 0);
    EXPECT_FALSE(Listed(controller->Zombies(), zombie));
    EXPECT_FALSE(Listed(range->_zombiesInRange, zombie));
    EXPECT_TRUE(zombie->ZombieMovement()->PreventMovement());
    EXPECT_FALSE(zombie->GetComponent<engine::Collider>()->enabled());
    EXPECT_EQ(ActiveBrains(), 0);

    float brainsAt = -1.0f;
    // Stops at the first frame that shows a brain. If none comes within twelve frames, brainsAt
    // stays at -1 and the time check below fails instead of the loop running on.
    for (int frame = 0; frame < 12 && brainsAt < 0.0f; ++frame) {
        world->RunFrames(1);
        if (ActiveBrains() > 0) brainsAt = engine::Time::unscaledTime() - t0;
    }
    // A delay is noticed only on a frame, so it may end up to one frame late: 0.05 s is three
    // frames at 60 a second, and rounding can push it to the fourth, at about 0.067 s.
    EXPECT_NEAR(brainsAt, 0.05f, 1.0f / 60.0f + 1e-4f);
    EXPECT_EQ(sequences, 0) << "the sequence waits for the brains";
    ASSERT_EQ(ActiveBrains(), 3);
    EXPECT_EQ(PooledBrains(), pooled - 3);
    const glm::vec3 body = zombie->GetComponent<engine::Rigidbody>()->position();  // no physics step since the drop
    for (Brain* brain : engine::FindObjectsOfType<Brain>()) {
        const glm::vec3 at = brain->Rigidbody()->position();
        EXPECT_LE(std::abs(at.x - body.x), 1.0f);
        EXPECT_LE(std::abs(at.z - body.z), 1.0f);
        EXPECT_NEAR(at.y, body.y, 1e-4f) << "dropped at the body's height";
        // An impulse changes velocity by impulse over mass, so multiplying by mass gives the
        // impulse back whatever the brain weighs. This holds only while no physics step has added
        // gravity.
        const glm::vec3 v = brain->Rigidbody()->velocity() * brain->Rigidbody()->mass();
        EXPECT_NEAR(v.y, 7.0f, 1e-3f) << "thrown up with an impulse of 7";
        EXPECT_LE(std::abs(v.x), 1.0f + 1e-4f);
        EXPECT_LE(std::abs(v.z), 1.0f + 1e-4f);
        EXPECT_TRUE(brain->isPickingReset);
        EXPECT_FALSE(brain->Collider()->enabled()) << "not pickable at once";
    }

    for (int frame = 0; frame < 12 && sequences == 0; ++frame) world->RunFrames(1);
    EXPECT_EQ(sequences, 1);
    // Two waits follow each other here, the brains and then the sequence, and each may overshoot
    // by a frame, hence twice the tolerance.
    EXPECT_NEAR(sequenceAt, 0.1f, 2.0f / 60.0f + 1e-4f);
    // Extra frames give a repeated callback or a second drop the chance to show before the counts
    // are checked again.
    world->RunFrames(6);
    EXPECT_TRUE(zombie->ZombieAnimation()->Animator()->IsInState(0, "Death"));
    EXPECT_EQ(sequences, 1);
    EXPECT_EQ(ActiveBrains(), 3) << "one death, three brains";
}

TEST_F(ZombieHealthTest, HealthIsClampedAndOnlyZeroKills) {
    struct Case {
        int newHealth;
        int stored;
        bool dies;
    };
    // The values sit on the edges: -50 and 0 both store 0 and kill, 1 is the smallest health that
    // survives, and two thousand million is cut to the maximum without a death.
    const Case cases[] = {{-50, 0, true}, {0, 0, true}, {1, 1, false}, {29, 29, false}, {2000000000, ZombieHealth::kMaxHealth, false}};
    std::vector<glm::vec3> at;
    // Five cases give x = -8, -4, 0, 4 and 8, so the zombies stand apart in one row.
    for (size_t i = 0; i < std::size(cases); ++i) at.push_back({-8.0f + 4.0f * static_cast<float>(i), 0, 8});
    BuildLevel(at);
    std::vector<int> ran(std::size(cases), 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(zombies[i]->ZombieHealth()->Health, kZombieHealth) << "health starts at the designer's value";
        // The index is captured by value because the callback runs during the wait below, when
        // this loop variable is gone. The vector is sized beforehand and outlives that wait.
        zombies[i]->ZombieHealth()->SetHealth(cases[i].newHealth, [&ran, i] { ++ran[i]; });
        EXPECT_EQ(zombies[i]->ZombieHealth()->Health, cases[i].stored) << cases[i].newHealth;
    }
    Seconds(0.3f);
    int deaths = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(ran[i], cases[i].dies ? 1 : 0) << cases[i].newHealth;
        EXPECT_EQ(Listed(controller->Zombies(), zombies[i]), !cases[i].dies) << cases[i].newHealth;
        // Adds one for each case that dies; the first two do, so six brains are expected.
        deaths += cases[i].dies;
    }
    EXPECT_EQ(ActiveBrains(), 3 * deaths);

    // A second blow to a dead zombie, as two hits of one step would deal, is no second death.
    zombies[0]->ZombieHealth()->SetHealth(-10, [&ran] { ++ran[0]; });
    // Three times the 0.1 s a death sequence takes, so a second death would have run its callback
    // and dropped its brains by now.
    Seconds(0.3f);
    EXPECT_EQ(ran[0], 1);
    EXPECT_EQ(ActiveBrains(), 3 * deaths);
}

TEST_F(ZombieHealthTest, TheFinishButtonShowsWhenFewerThanATenthRemainInAStartedLevel) {
    struct Case {
        int horde;
        bool started;
        int kills;
        bool shown;
    };
    // The limit is the starting horde divided by ten in whole numbers, and the zombies left must
    // be strictly below it. With 20 the limit is 2, so 2 left fails and 1 left passes; with 5 the
    // limit is 0, which no count can be below.
    const Case cases[] = {
        {20, true, 18, false},   // 2 left: not below 20 / 10
        {20, true, 19, true},    // 1 left
        {20, false, 19, false},  // the level has not started
        {5, true, 5, false},     // 5 / 10 is 0: a small horde never shows it
    };
    for (const Case& c : cases) {
        // Each case needs a fresh level: the level state is static, and the case that never starts
        // comes after two that did.
        Restart();
        std::vector<glm::vec3> at;
        for (int i = 0; i < c.horde; ++i) at.push_back({-15.0f + 1.5f * static_cast<float>(i), 0, 12});
        BuildLevel(at);
        if (c.started) LevelManager::CurrentLevelState = LevelState::LevelStarted;
        for (int i = 0; i < c.kills; ++i) Kill(zombies[static_cast<size_t>(i)]);
        EXPECT_EQ(finishButton->activeSelf(), c.shown) << c.horde << " zombies, " << c.kills << " killed";
    }
}

TEST_F(ZombieHealthTest, ADryOrMissingBrainPoolNeverStopsADeath) {
    // One copy up front: the pool grows for the other two, saying so once per copy.
    BuildLevel({{0, 0, 8}}, {.brainPool = 1});
    Kill(zombies[0]);
    Seconds(0.2f);
    EXPECT_EQ(ActiveBrains(), 3);
    EXPECT_EQ(log.Count("PoolManager: Brain - passiveObjectsDictionary is empty. Instantiating new one."), 2);

    // No brain pool at all: said once, naming the zombie, and every death still runs.
    Restart();
    // Two zombies are needed, since a single death could not tell a message said once from one
    // said for each death.
    BuildLevel({{0, 0, 8}, {3, 0, 8}}, {.brainPool = -1});
    int sequences = 0;
    Kill(zombies[0], [&] { ++sequences; });
    Kill(zombies[1], [&] { ++sequences; });
    Seconds(0.2f);
    EXPECT_EQ(sequences, 2);
    EXPECT_EQ(ActiveBrains(), 0);
    EXPECT_EQ(log.Count("has no Brain pool"), 1);
    EXPECT_TRUE(log.Contains("Level/Zombies/Z0: ZombieHealth: the PoolManager has no Brain pool"));
}

/// The body renderer of a zombie with four slots, as content might leave it.
class ZombieFlash : public CombatLevel {
protected:
    // Loads the test object with the given fields merged into its ZombieRenderer, so a test
    // supplies just the materials it cares about. If the tree fails to build, renderer and body
    // stay null and the reasons are in errors, so callers must check errors before touching either
    // pointer.
    void BuildFlasher(const json& rendererFields) {
        json zombieRenderer = {{"type", "ZombieRenderer"}, {"_renderer", "Flasher/Body"}};
        zombieRenderer.update(rendererFields);
        const json flasher = {
            {"name", "Flasher"},
            {"components", {zombieRenderer}},
            {"children",
             {{{"name", "Body"},
               {"components",
                {{{"type", "MeshRenderer"},
                  {"mesh", "Capsule"},
                  {"drawnSlot", 1},
                  {"materials", {{{"color", {1, 0, 0}}}, {{"color", {0, 1, 0}}}, {{"color", {0, 0, 1}}}, {{"color", {1, 1, 0}}}}}}}}}}}};
        engine::LoadContext ctx("flash test", world->data());
        GameObject* root = world->data()->BuildObjectTree(flasher, ctx, "", false);
        // The messages are copied out because the load context ends with this function.
        errors.clear();
        for (const auto& e : ctx.errors()) errors.push_back(e);
        if (!root) return;
        world->scenes().AddRoot(root);
        renderer = root->GetComponent<ZombieRenderer>();
        body = root->transform().Find("Body")->gameObject().GetComponent<engine::MeshRenderer>();
    }
    // The index is not checked: it must stay below the current slot count, which drops from four
    // to three after the first flash.
    glm::vec4 Slot(int i) const { return body->materials()[static_cast<size_t>(i)]->color; }

    std::vector<std::string> errors;
    ZombieRenderer* renderer = nullptr;
    engine::MeshRenderer* body = nullptr;
};

// The first flash starts at 0 s and restores at 0.3 s; the second starts at 0.1 s and restores at
// 0.4 s. Samples at 0.2, 0.35 and 0.45 s fall on either side of both restores.
TEST_F(ZombieFlash, OverlappingFlashesEndAtTheFirstRestoreAndKeepTheOuterSlots) {
    BuildFlasher({{"_normalMaterial", {{"color", {0, 0.5, 0}}}}, {"_hitMaterial", {{"color", {1, 1, 1}}}}});
    ASSERT_TRUE(errors.empty()) << errors[0];
    const glm::vec4 white(1), normal(0, 0.5f, 0, 1);
    renderer->DelayMaterial(0.3f);
    ASSERT_EQ(body->materials().size(), 3u) << "a fourth slot is cut by the first flash";
    EXPECT_EQ(Slot(0), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(Slot(1), white);
    EXPECT_EQ(Slot(2), glm::vec4(0, 0, 1, 1));
    Seconds(0.1f);
    renderer->DelayMaterial(0.3f);
    Seconds(0.1f);
    EXPECT_EQ(Slot(1), white);
    Seconds(0.15f);  // 0.35 s: the first flash's restore ended the second one early
    EXPECT_EQ(Slot(1), normal);
    Seconds(0.1f);  // 0.45 s: the second restore sets it again
    EXPECT_EQ(Slot(1), normal);
    EXPECT_EQ(Slot(0), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(Slot(2), glm::vec4(0, 0, 1, 1));
}

TEST_F(ZombieFlash, ZombieDesignerFaultsNameTheirField) {
    struct Case {
        json component;
        const char* pointer;
    };
    // The rows cover a required material left out, a material path that finds nothing, the other
    // material left out, and a starting health of zero. Each must stop the build and be reported
    // under its own field.
    const Case cases[] = {
        {{{"type", "ZombieRenderer"}, {"_hitMaterial", {{"color", {1, 1, 1}}}}}, "/components/0/_normalMaterial"},
        {{{"type", "ZombieRenderer"}, {"_normalMaterial", "settings/NoSuchMaterial.json"}}, "/components/0/_normalMaterial"},
        {{{"type", "ZombieRenderer"}, {"_normalMaterial", {{"color", {1, 1, 1}}}}}, "/components/0/_hitMaterial"},
        {{{"type", "ZombieHealth"}, {"_initHealth", 0}}, "/components/0/_initHealth"},
    };
    for (const Case& c : cases) {
        engine::LoadContext ctx("zombie.json", world->data());
        GameObject* root = world->data()->BuildObjectTree({{"name", "Z"}, {"components", {c.component}}}, ctx, "", true);
        EXPECT_EQ(root, nullptr) << c.pointer;
        bool named = false;
        // Searches all messages, since the fault need not be the first one reported, and requires
        // the file name directly before the field's pointer.
        for (const auto& e : ctx.errors()) named |= e.find(std::string("zombie.json: ") + c.pointer) != std::string::npos;
        EXPECT_TRUE(named) << c.pointer << (ctx.errors().empty() ? std::string(" (no error)") : "; said: " + ctx.errors()[0]);
    }
}

TEST_F(ZombieHealthTest, TheDestructionBurstOutlivesTheZombieWhereItWas) {
    BuildLevel({});
    const json zombie = {
        {"name", "Burster"},
        {"position", {4, 1, 4}},
        {"components", {{{"type", "ZombieParticle"}, {"ZombieDestructionParticle", "Burster/Burst"}}}},
        {"children",
         {{{"name", "Burst"},
           {"position", {0, 0.5, 0}},
           {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}, {"looping", false}, {"duration", 1}}}}}}}};
    engine::LoadContext ctx("burst test", world->data());
    GameObject* root = world->data()->BuildObjectTree(zombie, ctx, "", false);
    ASSERT_NE(root, nullptr) << ctx.errors()[0];
    world->scenes().AddRoot(root);
    ZombieParticle* particles = root->GetComponent<ZombieParticle>();
    // The handle is copied before the zombie is destroyed, because the component that holds the
    // original goes with it.
    engine::Ref<engine::ParticleSystem> burst = particles->ZombieDestructionParticle;
    particles->DestruectionSeq();
    EXPECT_EQ(burst->transform().parent(), nullptr);
    // The burst sat 0.5 above a zombie at height 1, so leaving its parent must keep it at 1.5 in
    // the world.
    EXPECT_EQ(burst->transform().position(), glm::vec3(4, 1.5f, 4));
    EXPECT_TRUE(burst->isPlaying());
    engine::Destroy(root);
    world->RunFrames(2);
    EXPECT_TRUE(burst) << "the burst went with the zombie";
}

// The shipped zombie carries its effects as a template: nothing of them exists until a hit
// asks, then they stand under the zombie where the template puts them, built once.
TEST_F(ZombieHealthTest, TheShippedZombieBuildsItsEffectsOnTheFirstHitOnly) {
    BuildLevel({{4, 0, 4}, {-4, 0, 4}});
    Seconds(0.1f);
    Zombie* zombie = zombies[0];
    // Counts afresh at each call, looking at direct children only, so a second set of effects
    // would show as 2.
    auto effectGroups = [&] {
        int n = 0;
        for (engine::Transform* child : zombie->transform().children()) n += child->gameObject().name() == "Effects";
        return n;
    };
    ASSERT_EQ(effectGroups(), 0) << "a zombie nobody hit carries no effects";
    ZombieParticle* particles = zombie->ZombieParticle();
    ASSERT_NE(particles, nullptr);
    EXPECT_FALSE(particles->BloodParticle);

    HitRules::Stagger(*zombie, ZombieEffect::Blood);
    ASSERT_EQ(effectGroups(), 1);
    ASSERT_TRUE(particles->BloodParticle);
    EXPECT_TRUE(particles->BloodParticle->isPlaying());
    // Going through the zombie's transform keeps the expected point right even after the zombie
    // has turned or walked.
    const glm::vec3 expected = zombie->transform().TransformPoint({0, 0.4f, 0.3f});
    EXPECT_LT(glm::distance(particles->BloodParticle->transform().position(), expected), 1e-4f);
    for (const auto* slot : {&particles->ZombieDestructionParticle, &particles->SawParticle, &particles->FireBow,
                             &particles->FireDamage, &particles->ElectricDamage})
        EXPECT_TRUE(*slot) << "every burst is listed once the effects are built";

    HitRules::Stagger(*zombie, ZombieEffect::Saw);
    EXPECT_EQ(effectGroups(), 1) << "a second hit reuses the effects";
    EXPECT_TRUE(particles->SawParticle->isPlaying());

    // A zombie killed by its very first hit still bursts where it stood.
    Zombie* other = zombies[1];
    const glm::vec3 at = other->transform().position();
    // A handle, unlike the raw pointer, can still be asked after the destruction whether the
    // object exists.
    engine::Ref<GameObject> body = &other->gameObject();
    // DeathSequence returns a callable, and the trailing parentheses run it at once, with no
    // health change or delay before it.
    HitRules::DeathSequence(HitDeath::Destruction, *other)();
    // Read before any further frame runs, while the zombie's component can still be reached.
    engine::ParticleSystem* burst = other->ZombieParticle()->ZombieDestructionParticle.Get();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform().parent(), nullptr);
    EXPECT_LT(glm::distance(burst->transform().position(), at), 1e-4f);
    EXPECT_TRUE(burst->isPlaying());
    world->RunFrames(2);
    EXPECT_FALSE(body);
}

}  // namespace
}  // namespace combattest
