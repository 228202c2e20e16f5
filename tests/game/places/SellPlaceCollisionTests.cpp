/*
 * Drives the sell zone frame by frame and checks when brains leave the stack and when they pay.
 * StandInSellZone boots the level, pins the body's velocity, starts the level and puts the
 * character in the zone with an empty stack. The tests then add brains and count frames: while the
 * character stands still, the first frame only advances the timer and each later one sends the
 * next brain down. Money comes later, when a coin lands.
 */
#include <cmath>
#include <vector>

#include <glm/gtx/norm.hpp>

#include "places/ShippedPlaces.h"

namespace {

/// Holds the character's body at a set velocity for the sell zone to read, as a walk
/// or a push would leave it; runs before every other Update.
class VelocityPin : public engine::Component {
public:
    glm::vec3 velocity{0.0f};
    int ExecutionOrder() const override { return -100; }
    // Written again each frame, so whatever movement or physics left in the body is replaced until
    // the component is disabled.
    void Update() override {
        if (auto* rb = GetComponent<engine::Rigidbody>()) rb->SetVelocity(velocity);
    }
};

class SellZone : public ShippedPlaces {
protected:
    void StandInSellZone() {
        BootLevel();
        zone = PlaceOf<SellPlaceCollision>();
        ASSERT_NE(zone, nullptr);
        pin = player->gameObject().AddComponent<VelocityPin>();
        // The zone sells only in this state, so it is set before the character arrives; the
        // fixture's TearDown puts it back to LevelOpened.
        LevelManager::CurrentLevelState = LevelState::LevelStarted;
        TeleportOnto(*zone, 3);
        ASSERT_TRUE(zone->IsPlayerInside());
    }
    /// Brains on their way to the stall, by slot (true: flying).
    std::vector<bool> Flying() const {
        std::vector<bool> flying;
        // An empty slot gives false rather than being skipped, so an index here is the slot's
        // index in the stack.
        for (const auto& slot : player->PlayerStack()->PlayerStackSlots())
            flying.push_back(slot->Brain && slot->Brain->_isMoving);
        return flying;
    }
    int FlyingCount() const {
        int n = 0;
        for (bool f : Flying()) n += f;
        return n;
    }

    SellPlaceCollision* zone = nullptr;
    VelocityPin* pin = nullptr;
};

TEST_F(SellZone, StandingStillSendsOneBrainAFrameTopFirstAndEachPaysOnItsCoin) {
    StandInSellZone();
    EXPECT_EQ(zone->_timer, 0.0f) << "an empty stack leaves the timer where it is";
    const int money = Money();
    std::vector<Brain*> brains = StackBrains(6);

    world->RunFrames(1);
    EXPECT_EQ(FlyingCount(), 0) << "the first frame only advances the timer";
    EXPECT_GT(zone->_timer, 0.0f);
    for (int sent = 1; sent <= 6; ++sent) {
        world->RunFrames(1);
        std::vector<bool> expected(player->PlayerStack()->PlayerStackSlots().size(), false);
        // With six brains, sent = 1 marks slot 5 and sent = 2 marks slots 4 and 5. Those sent
        // earlier must still be flying, so the order is checked along with the count.
        for (int i = 6 - sent; i < 6; ++i) expected[static_cast<size_t>(i)] = true;
        EXPECT_EQ(Flying(), expected) << "frame " << sent + 1 << ": the next brain down leaves";
    }
    EXPECT_EQ(Money(), money) << "nothing is paid before a coin lands";

    pin->SetEnabled(false);
    Seconds(2.0f);
    EXPECT_EQ(Money(), money + 6 * Profit());
    EXPECT_EQ(player->PlayerStack()->BrainCount(), 0);
    for (Brain* brain : brains) {
        EXPECT_FALSE(brain->gameObject().activeSelf()) << "back in the pool";
        EXPECT_FALSE(brain->Rigidbody()->isKinematic()) << "reset before it went back";
    }
}

TEST_F(SellZone, AWalkingPaceSendsNothingAndTheThresholdItselfCountsAsStill) {
    StandInSellZone();
    StackBrains(3);
    // The fastest velocity that still counts as still, and the next float above it.
    float still = std::sqrt(SellPlaceCollision::kStillSpeedSquared);
    while (glm::length2(glm::vec3(still, 0, 0)) > SellPlaceCollision::kStillSpeedSquared) still = std::nextafter(still, 0.0f);
    while (glm::length2(glm::vec3(std::nextafter(still, 1.0f), 0, 0)) <= SellPlaceCollision::kStillSpeedSquared)
        still = std::nextafter(still, 1.0f);

    pin->velocity = {0.0f, 0.0f, std::nextafter(still, 1.0f)};
    world->RunFrames(5);
    EXPECT_EQ(FlyingCount(), 0);
    EXPECT_EQ(zone->_timer, 0.0f) << "a stop for speed leaves the timer";

    pin->velocity = {0.0f, 0.0f, still};
    // Two frames are needed for one brain: the first advances the timer and the second sends.
    world->RunFrames(2);
    EXPECT_EQ(FlyingCount(), 1);
}

TEST_F(SellZone, NothingIsSentBeforeTheLevelStartsOrAfterItEnds) {
    StandInSellZone();
    StackBrains(2);
    for (LevelState state : {LevelState::LevelOpened, LevelState::LevelFinished}) {
        SCOPED_TRACE(static_cast<int>(state));
        LevelManager::CurrentLevelState = state;
        world->RunFrames(5);
        EXPECT_EQ(FlyingCount(), 0);
        EXPECT_EQ(zone->_timer, 0.0f);
    }
}

TEST_F(SellZone, LeavingMidwayStopsTheSalesAndTheBrainsInFlightStillPay) {
    StandInSellZone();
    const int money = Money();
    StackBrains(6);
    world->RunFrames(3);  // the timer's frame, then two sends
    ASSERT_EQ(FlyingCount(), 2);
    pin->SetEnabled(false);
    // The body is set directly because Teleport also runs frames, and the brains sent in those
    // could not be told from the ones sent before.
    body->SetPosition({0.0f, 0.0f, -22.0f});
    while (zone->IsPlayerInside()) world->RunFrames(1);  // the exit comes with the next physics step
    // The number is read after the exit, since another brain may leave in the frames before
    // physics reports it.
    const int sent = FlyingCount();
    world->RunFrames(20);
    // A brain that lands drops out of both counts, so the difference is the brains still waiting.
    // With 3 sent it is 6 - 3, and after one landing 5 - 2, again 3.
    EXPECT_EQ(player->PlayerStack()->BrainCount() - FlyingCount(), 6 - sent) << "no brain leaves once outside";

    Seconds(2.0f);
    EXPECT_EQ(Money(), money + sent * Profit());
    EXPECT_EQ(player->PlayerStack()->BrainCount(), 6 - sent);
    EXPECT_EQ(FlyingCount(), 0);
}

}  // namespace
