/*
 * Checks which zombies the controller registers, what the zombie template has to carry, and how
 * bad component fields are refused on loading. The controller takes its list when its object tree
 * is switched on, so trees are put together inactive and activated last. Zombies that wake later
 * chase the character but stay out of the list and the count. The refusal cases need no level and
 * build detached objects straight from JSON.
 */
#include <nlohmann/json.hpp>

#include "ZombieFixture.h"
#include "engine/data/LoadContext.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/zombies/ZombieAnimation.h"
#include "game/zombies/ZombieAttack.h"
#include "game/zombies/ZombieBeingAttacked.h"

namespace zombietest {
namespace {

class ZombieContorllerTest : public ZombieFixture {};

TEST_F(ZombieContorllerTest, RegistersTheActiveZombiesBelowItInHierarchyOrder) {
    GameObject* horde = GameObject::Create("Horde");
    // Kept off until every child and the controller are in place; otherwise the controller could
    // fill its list before the zombies below it exist.
    horde->SetActive(false);
    auto* own = horde->AddComponent<Zombie>();
    GameObject* a = Child(horde, "A");
    GameObject* group = Child(horde, "Group");
    GameObject* nested = Child(group, "Nested");
    GameObject* sleeping = Child(horde, "Sleeping");
    GameObject* b = Child(horde, "B");
    for (GameObject* go : {a, nested, sleeping, b}) go->AddComponent<Zombie>();
    sleeping->SetActive(false);
    auto* zombieController = horde->AddComponent<ZombieContorller>();
    horde->SetActive(true);

    std::vector<std::string> names;
    for (const auto& z : zombieController->Zombies()) names.push_back(z->gameObject().name());
    // Depth first, with the controller's own object leading: Nested comes before B because Group
    // is finished before its next sibling. Sleeping is left out as inactive, and Group has no
    // zombie.
    EXPECT_EQ(names, (std::vector<std::string>{"Horde", "A", "Nested", "B"}));
    EXPECT_EQ(zombieController->StartCount(), 4);
    EXPECT_EQ(zombieController->Zombies().front().Get(), own);

    sleeping->SetActive(true);
    world->RunFrames(1);
    EXPECT_EQ(zombieController->Zombies().size(), 4u) << "the list is filled once";
    EXPECT_EQ(zombieController->StartCount(), 4);
}

TEST_F(ZombieContorllerTest, TheTemplateZombieCarriesEveryPartTheGameReaches) {
    BuildLevel({0, 0, 0}, {{4, 0, 0}, {-4, 0, 0}, {0, 0, 6}});
    EXPECT_EQ(LevelReferences::TryInstance()->ZombieContorller(), controller);
    EXPECT_EQ(LevelReferences::TryInstance()->Player(), player);
    // Stops the test on a wrong count, before the loop below indexes the controller's list by the
    // position of each created zombie.
    ASSERT_EQ(controller->StartCount(), 3);
    for (size_t i = 0; i < zombies.size(); ++i) EXPECT_EQ(controller->Zombies()[i].Get(), zombies[i]);

    Zombie* z = zombies[0];
    GameObject& go = z->gameObject();
    EXPECT_EQ(z->ZombieMovement(), go.GetComponent<ZombieMovement>());
    EXPECT_EQ(z->ZombieAnimation(), go.GetComponent<ZombieAnimation>());
    ASSERT_NE(z->ZombieAnimation(), nullptr);
    ASSERT_NE(z->ZombieAnimation()->Animator(), nullptr);
    EXPECT_NE(go.GetComponent<ZombieAttack>(), nullptr);
    EXPECT_NE(go.GetComponent<ZombieBeingAttacked>(), nullptr);
    EXPECT_NE(go.GetComponent<engine::NavMeshAgent>(), nullptr);
    auto* body = go.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic()) << "contacts with the character need a simulated body";
    EXPECT_TRUE(body->freezeRotation());
    EXPECT_EQ(go.GetComponents<engine::Collider>().size(), 1u);
    EXPECT_EQ(go.layer(), world->data()->LayerIndex("Zombie"));

    // The hit flash swaps slot 1 of the body's renderer; it needs three slots.
    auto* renderer = go.transform().Find("Model")->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_GE(renderer->materials().size(), 3u);
    // The swapped slot also has to be the drawn one, or the flash would not show.
    EXPECT_EQ(renderer->drawnSlot(), 1);
}

// A zombie switched off when the level was made is outside every count, and it joins
// after the walk cue: it chases in its idle pose.
TEST_F(ZombieContorllerTest, AZombieSwitchedOnLaterIsNotCountedAndChasesWithoutTheWalkCue) {
    BuildLevel({0, 0, 0}, {{4, 0, 0}}, {{-6, 0, 0}});
    GameObject* late = sleepers[0];
    EXPECT_EQ(controller->StartCount(), 1);
    StartLevel();
    Seconds(0.1f);
    // The start event was raised while this zombie was off, so it misses the cue, yet the stored
    // state still lets it chase.
    late->SetActive(true);
    Seconds(1.5f);
    EXPECT_EQ(controller->Zombies().size(), 1u);
    EXPECT_EQ(controller->StartCount(), 1);
    engine::Animator* animator = late->GetComponent<ZombieAnimation>()->Animator();
    EXPECT_TRUE(animator->IsInState(0, "Idle"));
    // It woke 6 units from the character and must have closed at least one of them in 1.5 s.
    EXPECT_LT(FlatDistance(late->transform().position(), PlayerAt()), 6.0f - 1.0f);
}

TEST_F(ZombieContorllerTest, ZombieFieldsThatCannotWorkAreRefusedNamingFileAndField) {
    struct Case {
        const char* component;
        const char* expected;
    };
    // Expected texts are matched as parts of the first error. The last case, a fraction for a
    // whole-number field, pins only the file and the field path, not the wording.
    for (Case c : {Case{R"({"type": "ZombieAttack", "_damageAmount": -5})", "zombie.json: /components/0/_damageAmount: must not be negative"},
                   Case{R"({"type": "ZombieBeingAttacked", "_duration": -0.2})", "zombie.json: /components/0/_duration: must not be negative"},
                   Case{R"({"type": "ZombieAttack", "_damageAmount": 2.5})", "zombie.json: /components/0/_damageAmount"}}) {
        // A new context for each case keeps earlier errors out, and its name is the file name that
        // the messages begin with.
        engine::LoadContext ctx("zombie.json", world->data());
        // Wrapping the component as the sole list entry is what makes its path /components/0.
        const auto description = nlohmann::json::parse(std::string(R"({"components": [)") + c.component + "]}");
        GameObject* built = world->data()->BuildObjectTree(description, ctx, "", true);
        EXPECT_EQ(built, nullptr) << c.component;
        // Reached only when a bad field was accepted: the detached tree belongs to no scene, so it
        // is deleted here. That is why the check above does not end the test.
        if (built) GameObject::DeleteDetached(built);
        ASSERT_FALSE(ctx.errors().empty()) << c.component;
        EXPECT_NE(ctx.errors()[0].find(c.expected), std::string::npos) << ctx.errors()[0];
    }
}

}  // namespace
}  // namespace zombietest
