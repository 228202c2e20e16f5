/*
 * Checks the stack of brains the character carries: how its slots are laid out, filled by contact,
 * rebuilt at another size, offered for selling and emptied into the pool. Brains are put near the
 * player, frames run until contact has moved them into slots, and then slots, transforms and pool
 * counts are compared. A slot counts as taken while its brain is still jumping, so checks of the
 * final pose wait a little longer.
 */
#include <cmath>

#include "CombatLevel.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/ui/UiWeaponCraftManager.h"

namespace combattest {
namespace {

class PlayerStackTest : public CombatLevel {
protected:
    PlayerStackSlot* Slot(size_t i) const { return stack->PlayerStackSlots()[i].Get(); }
    int SlotOf(const Brain* brain) const {
        for (size_t i = 0; i < stack->PlayerStackSlots().size(); ++i)
            if (Slot(i)->Brain.Get() == brain) return static_cast<int>(i);
        return -1;
    }
    /// Runs until the stack holds `count` brains (at most `seconds`).
    void UntilCarried(int count, float seconds = 1.0f) {
        // Steps one frame at a time to stop as soon as the count is reached. It gives up silently
        // after `seconds`, 60 frames by default, so a caller that depends on the count checks it.
        for (int f = 0; f < static_cast<int>(seconds * 60) && stack->BrainCount() < count; ++f) world->RunFrames(1);
    }
    /// Carried as the stack shows it: at the slot's origin, unturned, three quarters of its
    /// size, held by the slot and out of physics.
    static void ExpectCarried(const Brain* brain, const PlayerStackSlot* slot) {
        EXPECT_EQ(brain->transform().parent(), &slot->transform());
        EXPECT_LT(glm::length(brain->transform().localPosition()), 1e-4f);
        EXPECT_GT(std::abs(brain->transform().localRotation().w), 0.9999f);
        EXPECT_LT(glm::length(brain->transform().localScale() - brain->initialScale * 0.75f), 1e-4f);
        EXPECT_TRUE(brain->Rigidbody()->isKinematic());
        for (engine::Collider* c : brain->GetComponentsInChildren<engine::Collider>(true)) EXPECT_FALSE(c->enabled());
    }
    // The opposite of ExpectCarried, for brains out of the stack. The scale is compared exactly:
    // it must be the stored value again, not merely close to it.
    static void ExpectLying(const Brain* brain) {
        EXPECT_FALSE(brain->Rigidbody()->isKinematic());
        for (engine::Collider* c : brain->GetComponentsInChildren<engine::Collider>(true)) EXPECT_TRUE(c->enabled());
        EXPECT_FALSE(brain->_isMoving);
        EXPECT_EQ(brain->transform().localScale(), brain->initialScale);
    }
};

TEST_F(PlayerStackTest, ThreeLayersOfTwoByTwoAndTheFifthBrainStartsTheSecondLayer) {
    BuildLevel({});
    EXPECT_EQ(stack->PlayerStackSlots().size(), 8u) << "the saved capacity of two layers";
    stack->CreateStackSlotList(3);
    ASSERT_EQ(stack->PlayerStackSlots().size(), 12u);
    const engine::Transform* start = player->transform().Find("Stack/Start");
    for (size_t i = 0; i < 12; ++i) {
        // Four slots make a layer, filled along the columns first, then the rows. Slot 7 is layer
        // 7 / 4 = 1, row 3 / 2 = 1, column 7 % 2 = 1, which puts it at (0.4, 0.3, -0.3) from the
        // start.
        const float layer = static_cast<float>(i / 4), row = static_cast<float>(i % 4 / 2), column = static_cast<float>(i % 2);
        const glm::vec3 expected = start->position() + glm::vec3(0.2f * 2 * row, 0.3f * layer, -0.15f * 2 * column);
        EXPECT_LT(glm::length(Slot(i)->transform().position() - expected), 1e-4f) << "slot " << i;
        EXPECT_EQ(Slot(i)->transform().parent(), player->transform().Find("Stack"));
    }

    std::vector<Brain*> brains;
    for (int n = 1; n <= 5; ++n) {
        brains.push_back(BrainBeside());
        UntilCarried(n);
        ASSERT_EQ(stack->BrainCount(), n);
    }
    Seconds(0.6f);  // the last jump lands
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SlotOf(brains[static_cast<size_t>(i)]), i);
    ExpectCarried(brains[4], Slot(4));
    EXPECT_LT(glm::length(brains[4]->transform().position() - (start->position() + glm::vec3(0, 0.3f, 0))), 1e-3f)
        << "layer 1, first row and column";
}

TEST_F(PlayerStackTest, TwoBrainsTouchedInOneStepTakeTwoSlots) {
    BuildLevel({});
    Brain* a = BrainBeside(0.7f);
    Brain* b = BrainBeside(-0.7f);
    UntilCarried(2);
    EXPECT_EQ(stack->BrainCount(), 2);
    // Each contact has to claim its slot at once, or both brains would be given the same empty
    // one. The checks against 0 matter too, since -1 and 0 also differ.
    EXPECT_NE(SlotOf(a), SlotOf(b));
    EXPECT_GE(SlotOf(a), 0);
    EXPECT_GE(SlotOf(b), 0);
}

TEST_F(PlayerStackTest, ADroppedBrainWaitsOneAndAHalfSecondsBeforeItCanBePicked) {
    BuildLevel({});
    Brain* brain = BrainBeside(0.7f, true);
    Seconds(1.4f);
    EXPECT_EQ(stack->BrainCount(), 0) << "picked while its timer ran";
    // The collider is off while the timer runs, so no contact can pick the brain before 1.5 s; the
    // next checks come at 1.6 s.
    EXPECT_FALSE(brain->Collider()->enabled());
    Seconds(0.2f);
    EXPECT_FALSE(brain->isPickingReset);
    EXPECT_EQ(SlotOf(brain), 0) << "the first contact after the timer picks it";
}

TEST_F(PlayerStackTest, ARebuildKeepsTheCarriedCountInTheFirstSlots) {
    BuildLevel({});
    for (int n = 1; n <= 5; ++n) {
        BrainBeside();
        UntilCarried(n);
    }
    // The rebuild returns five brains to the pool and takes five out, so this count must be the
    // same afterwards.
    const int pooled = PooledBrains();
    stack->CreateStackSlotList(4);  // a stack-capacity purchase
    ASSERT_EQ(stack->PlayerStackSlots().size(), 16u);
    for (size_t i = 0; i < 16; ++i) {
        if (i < 5) {
            ASSERT_TRUE(Slot(i)->Brain) << "slot " << i;
            ExpectCarried(Slot(i)->Brain.Get(), Slot(i));
        } else {
            EXPECT_FALSE(Slot(i)->Brain) << "slot " << i;
        }
    }
    EXPECT_EQ(ActiveBrains(), 5);
    EXPECT_EQ(PooledBrains(), pooled) << "as many taken back as were returned";
    // One frame lets the removal of the 8 old slots take effect; with them the search would find
    // 24.
    world->RunFrames(1);
    EXPECT_EQ(static_cast<int>(engine::FindObjectsOfType<PlayerStackSlot>().size()), 16) << "the old slots are gone";

    stack->CreateStackSlotList(1);  // fewer places than brains: the rest stay in the pool
    EXPECT_EQ(stack->BrainCount(), 4);
    EXPECT_EQ(ActiveBrains(), 4);
}

TEST_F(PlayerStackTest, AFullStackLeavesBrainsLyingAndSellingTakesTheTopBrainThatIsNotFlying) {
    BuildLevel({});
    for (int i = 0; i < 8; ++i) {
        // 0.785 is close to an eighth of a turn in radians, so the eight brains form a ring of
        // radius 0.7 around the player.
        const float a = static_cast<float>(i) * 0.785f;
        Brain* brain = PoolManager::Instance()->Spawn(Pools::Types::Brain, nullptr)->GetComponent<Brain>();
        brain->Rigidbody()->SetPosition(player->transform().position() + glm::vec3(0.7f * std::cos(a), 0.2f, 0.7f * std::sin(a)));
    }
    UntilCarried(8);
    ASSERT_EQ(stack->BrainCount(), 8);
    EXPECT_EQ(stack->GetNextEmptyPlayerStackSlot(), nullptr);
    Brain* extra = BrainBeside(0.75f);
    Seconds(0.3f);
    EXPECT_EQ(SlotOf(extra), -1) << "the full stack took it";
    EXPECT_FALSE(extra->Rigidbody()->isKinematic());

    ASSERT_EQ(stack->GetNextFullPlayerStackSlot(), Slot(7));
    bool arrived = false;
    Slot(7)->Brain->Move({10, 1, 10}, [&] { arrived = true; });
    EXPECT_EQ(stack->GetNextFullPlayerStackSlot(), Slot(6)) << "the flying brain is not offered again";
    Seconds(0.6f);
    EXPECT_TRUE(arrived);
    // The slot still refers to the brain after the flight: Move changes where it is, not which
    // slot holds it.
    EXPECT_LT(glm::length(Slot(7)->Brain->transform().position() - glm::vec3(10, 1, 10)), 1e-3f);
    EXPECT_FALSE(Slot(7)->Brain->_isMoving);
}

TEST_F(PlayerStackTest, NextAndRestartGiveEveryBrainBackToThePoolFirst) {
    BuildLevel({}, {.extra = json::array({{{"name", "Craft"}, {"components", {{{"type", "UiWeaponCraftManager"}}}}}})});
    const int pooled = PooledBrains();
    for (int n = 1; n <= 3; ++n) {
        BrainBeside();
        UntilCarried(n);
    }
    Seconds(0.6f);
    // Collected before the loose brains are spawned, so each of the five is listed once: three
    // carried and two lying.
    std::vector<engine::Ref<Brain>> brains;
    for (Brain* b : engine::FindObjectsOfType<Brain>()) brains.emplace_back(b);
    for (glm::vec3 at : {glm::vec3(6, 0.3f, 6), glm::vec3(-6, 0.3f, 6)}) {
        Brain* lying = PoolManager::Instance()->Spawn(Pools::Types::Brain, nullptr)->GetComponent<Brain>();
        lying->Rigidbody()->SetPosition(at);
        lying->DisablePickingWithTimer();
        brains.emplace_back(lying);
    }
    Slot(2)->Brain->Move({10, 1, 10}, {});  // one on its way to a sell target
    EXPECT_EQ(ActiveBrains(), 5);

    engine::FindObjectOfType<Zanthe::UiSystem::UiWeaponCraftManager>()->NextButton();
    EXPECT_EQ(ActiveBrains(), 0);
    EXPECT_EQ(PooledBrains(), pooled);
    // A pooled brain must be back in its lying state, whether it was carried, flying or waiting on
    // its timer. Otherwise a later Spawn could hand out one that is shrunken or has its colliders
    // off.
    for (const auto& brain : brains) {
        ASSERT_TRUE(brain);
        EXPECT_FALSE(brain->gameObject().activeSelf());
        EXPECT_EQ(brain->transform().parent()->gameObject().name(), "[Brain]");
        ExpectLying(brain.Get());
    }
    EXPECT_EQ(stack->BrainCount(), 0) << "the slots let go of the brains they held";
}

}  // namespace
}  // namespace combattest
