/*
 * Steps a ParticleSystem through a World frame by frame and checks the counts, positions and
 * colours it leaves behind. The arithmetic rests on frames of 1/60 s: frame n covers (n - 1)/60 to
 * n/60, and sixty frames make a second. Tests on the fixture start from a silenced system, set
 * what they need, call Play or Emit, run frames and then read the particle list. The later tests
 * build their own World instead, to compare whole seeded runs or to load a system from JSON.
 */
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/DataLibrary.h"
#include "engine/data/LoadContext.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

/// A system that emits only what a test asks for: no rate, no play on awake.
class Particles : public ::testing::Test {
protected:
    void SetUp() override {
        system = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
        system->SetRateOverTime(0.0f);
        system->SetStartLifetime(10.0f);
        system->Stop();
    }
    // Built before SetUp runs, so a world already exists when the system's object is created. The
    // fixture keeps a plain pointer to the system and never deletes it.
    World world;
    ParticleSystem* system = nullptr;
};

TEST_F(Particles, BurstsFireAtTheirTimeEachCycle) {
    system->SetDuration(1.0f);
    system->SetBursts({{0.0f, 30}, {0.505f, 20}});  // off a frame boundary: frame 31 covers 0.5 to 0.517
    system->Play();
    // Running totals: frame 1 fires the first 30, frames 2 to 30 end at 0.5 s and add nothing,
    // frame 31 passes 0.505 s and adds 20. Frame 61 opens the second cycle at 1.0 s with 30 more,
    // giving 80. The ten-second lifetime means that no particle dies in between.
    world.RunFrames(1);
    EXPECT_EQ(system->particleCount(), 30);
    world.RunFrames(29);
    EXPECT_EQ(system->particleCount(), 30) << "the second burst waits for its time";
    world.RunFrames(1);
    EXPECT_EQ(system->particleCount(), 50);
    world.RunFrames(30);
    EXPECT_EQ(system->particleCount(), 80) << "a looping system fires its bursts again";
}

TEST_F(Particles, RateEmitsEvenlyOverTime) {
    struct Case {
        float rate;
        int frames;
        int expected;
    };
    // Expected is rate times seconds, rounded down: 10 * 1 s = 10, 2.5 * 2 s = 5, 600 * 0.5 s =
    // 300 (ten in a single frame). The last case earns half a particle in its second, which must
    // not show up as a whole one.
    const Case cases[] = {{10.0f, 60, 10}, {2.5f, 120, 5}, {600.0f, 30, 300}, {0.5f, 60, 0}};
    for (const Case& c : cases) {
        // The cases share one system and compare absolute counts, so the long-lived particles of
        // the case before must go, and Stop makes Play begin a new cycle.
        system->Clear();
        system->Stop();
        system->SetRateOverTime(c.rate);
        // Far longer than the longest case of 2 s, so no cycle wraps while counting.
        system->SetDuration(100.0f);
        system->Play();
        world.RunFrames(c.frames);
        EXPECT_EQ(system->particleCount(), c.expected) << c.rate << " per second for " << c.frames << " frames";
    }
}

TEST_F(Particles, PauseFreezesAndPlayResumes) {
    system->SetStartSpeed(3.0f);
    system->SetRateOverTime(20.0f);
    system->Play();
    world.RunFrames(30);
    const int count = system->particleCount();
    ASSERT_GT(count, 0);

    system->Pause();
    EXPECT_TRUE(system->isPaused());
    EXPECT_FALSE(system->isPlaying());
    // Positions are copied out by value, since the live list goes on changing once the system
    // plays again.
    std::vector<glm::vec3> before;
    for (const auto& p : system->particles()) before.push_back(p.position);
    world.RunFrames(30);
    ASSERT_EQ(system->particleCount(), count);
    // Compared exactly, not within a tolerance: a paused system must not take even a tiny step in
    // 30 frames.
    for (int i = 0; i < count; ++i) EXPECT_EQ(system->particles()[i].position, before[i]);

    system->Play();
    world.RunFrames(1);
    EXPECT_FALSE(system->isPaused());
    // Index 0 is still the same particle, because none reaches its ten-second lifetime in this
    // test. At speed 3 a single frame moves it by 0.05.
    EXPECT_NE(system->particles()[0].position, before[0]);
    world.RunFrames(30);
    EXPECT_GT(system->particleCount(), count) << "emission carries on where it was";
}

TEST_F(Particles, StopLetsLiveParticlesFinish) {
    system->SetStartLifetime(1.0f);
    // One particle every second frame: births fall on frames 2, 4, and so on up to 30, which makes
    // the 15 expected below.
    system->SetRateOverTime(30.0f);
    system->Play();
    world.RunFrames(30);
    const int count = system->particleCount();
    ASSERT_EQ(count, 15);

    system->Stop();
    EXPECT_FALSE(system->isEmitting());
    world.RunFrames(35);  // the first-born, from frame 2, have lived their second
    EXPECT_TRUE(system->isPlaying()) << "still playing while particles live";
    EXPECT_LT(system->particleCount(), count);
    EXPECT_GT(system->particleCount(), 0);
    // This reaches frame 95. The last particle was born on frame 30 and its second is over by
    // about frame 90, so the list is empty and the system no longer counts as playing.
    world.RunFrames(30);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());

    system->Play();  // a stopped system starts again from the top of its cycle
    world.RunFrames(2);
    EXPECT_TRUE(system->isPlaying());
    // Two frames at 30 per second earn exactly one particle. Anything more would mean that
    // emission had carried on from the earlier run.
    EXPECT_EQ(system->particleCount(), 1);
}

TEST_F(Particles, LifetimeEndsParticlesAndAOneShotSystem) {
    system->SetLooping(false);
    system->SetDuration(0.5f);
    // 0.24 s is 14.4 frames, so death falls clearly between two frames and does not hang on float
    // rounding at a boundary.
    system->SetStartLifetime(0.24f);
    system->SetBursts({{0.0f, 12}});
    system->Play();
    world.RunFrames(1);
    ASSERT_EQ(system->particleCount(), 12);
    world.RunFrames(14);  // 15 frames: aged 14/60 s, short of 0.24
    EXPECT_EQ(system->particleCount(), 12);
    // Frame 16 brings the age to 15/60 = 0.25 s, past 0.24. The system's own clock stands at about
    // 0.27 s of its 0.5 s cycle, so it still counts as emitting with no particle alive.
    world.RunFrames(1);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isEmitting()) << "the cycle is not over yet";
    // Frame 31 ends at about 0.517 s, past the 0.5 s duration. With no loop and no live particles,
    // playing ends.
    world.RunFrames(15);
    EXPECT_FALSE(system->isPlaying());
    world.RunFrames(60);
    EXPECT_EQ(system->particleCount(), 0) << "a one-shot system does not loop";

    system->Emit(3);  // handed particles while idle: they live and die as any others
    // These were emitted between frames, so all 15 frames age them: 15/60 = 0.25 s is enough here,
    // while the burst born during frame 1 needed 16 frames in total.
    world.RunFrames(15);
    EXPECT_EQ(system->particleCount(), 0);
}

TEST_F(Particles, MaxParticlesCapsAndStorageStaysPut) {
    system->SetMaxParticles(50);
    system->SetStartLifetime(0.5f);
    // Uncapped, 200 per second living 0.5 s would settle at 100 alive, twice the cap, so the limit
    // is under constant pressure.
    system->SetRateOverTime(200.0f);
    system->Play();
    world.RunFrames(20);
    // Taken after 20 frames, when about 66 particles have been asked for and the cap of 50 is
    // already reached. The 120 frames that follow span four lifetimes, so the pointer must survive
    // many rounds of deaths and births.
    const auto* storage = system->particles().data();
    for (int i = 0; i < 120; ++i) {
        world.RunFrames(1);
        EXPECT_LE(system->particleCount(), 50);
    }
    EXPECT_EQ(system->particleCount(), 50);
    EXPECT_EQ(system->particles().data(), storage) << "steady state reallocates nothing";
}

TEST_F(Particles, SimulationSpaceDecidesWhetherParticlesMoveWithTheSystem) {
    system->SetStartSpeed(0.0f);
    system->SetBursts({{0.0f, 1}});
    system->SetDuration(100.0f);
    // The system moves before Play, so the burst is born at its new place. With zero start speed
    // the particle stays on its birth point, which allows the exact comparisons below.
    system->transform().SetPosition({5, 0, 0});

    system->SetSimulationSpace(ParticleSimulationSpace::World);
    system->Play();
    world.RunFrames(1);
    EXPECT_TRUE(system->worldSpace());
    EXPECT_EQ(system->particles()[0].position, glm::vec3(5, 0, 0));
    system->transform().SetPosition({0, 0, 0});
    world.RunFrames(1);
    EXPECT_EQ(system->particles()[0].position, glm::vec3(5, 0, 0)) << "world particles stay where they were born";

    // Without a fresh cycle the burst at time 0 would not fire again, as the 100 s duration is
    // nowhere near over. Clear removes the world-space particle so that index 0 is the new one.
    system->Clear();
    system->Stop();
    system->SetSimulationSpace(ParticleSimulationSpace::Local);
    system->Play();
    world.RunFrames(1);
    EXPECT_EQ(system->particles()[0].position, glm::vec3(0, 0, 0)) << "local particles are relative to the system";
}

TEST_F(Particles, GravitySizeAndColourOverLifetime) {
    system->SetStartSpeed(0.0f);
    system->SetStartLifetime(1.0f);
    system->SetStartSize(2.0f);
    system->SetStartColor({1, 0.5f, 0, 1});
    system->SetGravityModifier(1.0f);
    system->SetSizeOverLifetime({1.0f, 0.0f});
    system->SetColorOverLifetime({{1, 1, 1, 1}, {1, 1, 1, 0}});
    system->SetSimulationSpace(ParticleSimulationSpace::World);
    // Emitted by hand with no Play: the system is still stopped from SetUp, yet the particle ages
    // and falls like one from a burst.
    system->Emit(1);
    EXPECT_FLOAT_EQ(system->particles()[0].size, 2.0f);
    world.RunFrames(30);
    // Half of the one-second life has passed. Gravity gives -9.81 * 0.5 = -4.905, size is 2 * 0.5
    // = 1 and alpha is 1 * 0.5. Green stays at 0.5 because the lifetime colour multiplies the
    // start colour and its green is 1 at both ends.
    const auto& p = system->particles()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);
    EXPECT_LT(p.position.y, 0.0f);
    EXPECT_NEAR(p.size, 1.0f, 1e-3f) << "half way from 2 to 0";
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(p.color.g, 0.5f);
}

TEST(ParticleRepeat, SeededRunsEmitTheSameSpread) {
    // Each call builds and destroys its own World with the same default options, so the two runs
    // share no state. Positions are copied out before that World goes away. Rate and play on awake
    // keep their defaults here, so the frames emit without a call to Play.
    auto run = [] {
        World world;
        auto* system = GameObject::Create("Spray")->AddComponent<ParticleSystem>();
        system->SetShape(ParticleShape::Cone, 30.0f, 0.5f);
        world.RunFrames(20);
        std::vector<glm::vec3> positions;
        for (const auto& p : system->particles()) positions.push_back(p.position);
        return positions;
    };
    std::vector<glm::vec3> first = run();
    // Fatal on purpose: the last check indexes the first two positions.
    ASSERT_GT(first.size(), 1u);
    EXPECT_EQ(first, run());
    EXPECT_NE(first[0], first[1]) << "particles spread";
}

TEST(ParticleData, PlaysOnAwakeFromDataAndRejectsBadFields) {
    World world;
    DataLibrary library("unused");
    LoadContext ctx("fx.json", &library);
    GameObject* fx = library.BuildObjectTree(nlohmann::json::parse(R"({"name": "Fx", "components": [
        {"type": "ParticleSystem", "duration": 2, "looping": false, "rateOverTime": 0,
         "bursts": [{"time": 0, "count": 7}], "shape": "Sphere", "radius": 1,
         "simulationSpace": "World", "maxParticles": 100, "startColor": [1, 0, 0, 1],
         "sizeOverLifetime": [1, 0.5], "colorOverLifetime": {"start": [1, 1, 1, 1], "end": [1, 1, 1, 0]}}]})"),
                                             ctx, "", true);
    // A failed build returns null and leaves its reasons in the context. The test for an empty
    // list keeps front() off an empty vector.
    ASSERT_TRUE(fx) << (ctx.errors().empty() ? "" : ctx.errors().front());
    // The built tree is not part of the running scene until it is added as a root. No Play call
    // follows and the rate is 0, so the 7 particles prove that the burst started on awake.
    SceneManager::Instance().AddRoot(fx);
    world.RunFrames(1);
    EXPECT_EQ(fx->GetComponent<ParticleSystem>()->particleCount(), 7);

    // Pairs of a faulty component and the start of the first error expected for it, given as the
    // JSON path to the bad field. Some entries stop at the path and leave the wording free.
    const char* bad[][2] = {
        {R"({"type": "ParticleSystem", "duration": 0})", "/components/0/duration: must be above 0"},
        {R"({"type": "ParticleSystem", "bursts": [{"time": 0, "count": -3}]})", "/components/0/bursts/0/count"},
        {R"({"type": "ParticleSystem", "simulationSpace": "Screen"})", "/components/0/simulationSpace"},
        {R"({"type": "ParticleSystem", "startLifetime": "long"})", "/components/0/startLifetime: expected a number"},
    };
    for (const auto& [component, fault] : bad) {
        // A fresh context for each case, otherwise front() would still hold the error of an
        // earlier one.
        LoadContext badCtx("fx.json", &library);
        auto json = nlohmann::json::parse(R"({"name": "Bad"})");
        json["components"] = nlohmann::json::array({nlohmann::json::parse(component)});
        EXPECT_EQ(library.BuildObjectTree(json, badCtx, "", true), nullptr) << component;
        ASSERT_FALSE(badCtx.errors().empty());
        EXPECT_NE(badCtx.errors().front().find(std::string("fx.json: ") + fault), std::string::npos)
            << badCtx.errors().front();
    }
}

/// What a seeded run of 30 frames leaves behind: the next gameplay draws, and where the
/// sparks are when the scene has an emitting system.
struct SeededRun {
    std::vector<float> gameplayDraws;
    std::vector<glm::vec3> sparks;
};

// Builds a world from the seed, runs half a second and then takes 16 draws from Random. The draws
// come after the frames: had the sparks consumed even one gameplay number, the whole sequence
// would be shifted. Without sparks the position list stays empty.
SeededRun RunSeeded(uint32_t seed, bool withSparks) {
    WorldOptions options;
    options.seed = seed;
    World world(options);
    ParticleSystem* sparks = nullptr;
    if (withSparks) {
        sparks = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
        // 300 per second over 30 frames comes to about 150 particles, comfortably above the 100
        // that the test demands before it compares pictures.
        sparks->SetRateOverTime(300.0f);
        sparks->SetShape(ParticleShape::Sphere, 0.0f, 1.0f);
    }
    world.RunFrames(30);
    SeededRun run;
    if (sparks)
        for (const auto& p : sparks->particles()) run.sparks.push_back(p.position);
    for (int i = 0; i < 16; ++i) run.gameplayDraws.push_back(Random::Range(0.0f, 1.0f));
    return run;
}

TEST(ParticleRandom, SparksNeverShiftGameplayDrawsAndRepeatForTheSameSeed) {
    // Both runs use seed 7 and differ just in the presence of the sparks, so a difference in the
    // draws can come from nowhere else.
    const SeededRun plain = RunSeeded(7, false);
    const SeededRun withSparks = RunSeeded(7, true);
    ASSERT_GT(withSparks.sparks.size(), 100u);
    EXPECT_EQ(plain.gameplayDraws, withSparks.gameplayDraws);

    EXPECT_EQ(RunSeeded(7, true).sparks, withSparks.sparks) << "the same seed draws the same picture";
    EXPECT_NE(RunSeeded(8, true).sparks, withSparks.sparks) << "the sparks follow the run's seed";
}

}  // namespace
