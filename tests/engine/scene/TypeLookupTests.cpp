/*
 * Compares the engine's component casts and finds with dynamic_cast and with pointers known from
 * construction, over a small family of classes with chains, interfaces and an ambiguous base. The
 * components are gathered as Component pointers and asked for each type in two passes, so first
 * answers and remembered ones are both checked. Further tests cover the GetComponent family, the
 * order of its results, and how a lookup behaves once Destroy has been called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/World.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

// The concrete class is not named in the return type, so callers see only a Component. The
// unique_ptr hands ownership to the caller, who passes it on to AddComponent.
std::unique_ptr<Component> MakeOnlyHereComponent();
bool FindsOnlyHereFrom(const Component& from);

namespace {

// A small class zoo: a chain, an interface beside Component (ahead of it in the layout,
// so the cast moves the pointer), an interface reached twice (ambiguous: no answer) and
// an unrelated type.
struct IHittable {
    virtual ~IHittable() = default;
    int hits = 0;
};
struct IResettable {
    virtual ~IResettable() = default;
};
class Unit : public Component {};
class Walker : public Unit {};
class Runner final : public Walker {};
class Crate : public IHittable, public Component, public IResettable {};
struct HitA : IHittable {};
struct HitB : IHittable {};
// Holds two IHittable parts, one through HitA and one through HitB. Asking for IHittable therefore
// gives null, while asking for HitA has a single answer.
class Twice : public Component, public HitA, public HitB {};
class Lamp : public Component {};

template <class T>
void ExpectCastsAsDynamicCast(const std::vector<Component*>& zoo, const char* asked) {
    // Pointers are compared, nulls included, so a wrong hit, a wrong miss and a right object at
    // the wrong address all fail.
    for (Component* c : zoo)
        EXPECT_EQ(ComponentType::Cast<T>(c), dynamic_cast<T*>(c)) << "asked " << asked << " of " << typeid(*c).name();
}

// The array size is tied to the number of types, so an extra name does not compile.
template <class... T>
void ExpectAll(const std::vector<Component*>& zoo, const char* const (&names)[sizeof...(T)]) {
    // The fold over the comma operator runs from left to right, which keeps names[i++] in step
    // with the types; the two lists must be written in the same order.
    size_t i = 0;
    (ExpectCastsAsDynamicCast<T>(zoo, names[i++]), ...);
}

}  // namespace

TEST(TypeLookup, AnswersAsDynamicCastForEveryClassAndAskedType) {
    World world;
    GameObject* go = GameObject::Create("Zoo");
    // Positions matter: zoo[4] is taken to be the Crate in the last check of this test.
    std::vector<Component*> zoo = {&go->transform(),         go->AddComponent<Unit>(),  go->AddComponent<Walker>(),
                                   go->AddComponent<Runner>(), go->AddComponent<Crate>(), go->AddComponent<Twice>(),
                                   go->AddComponent<Lamp>()};
    // Second instances share their class's cached answer; their addresses differ.
    GameObject* more = GameObject::Create("More");
    zoo.push_back(more->AddComponent<Crate>());
    zoo.push_back(more->AddComponent<Runner>());
    const char* const names[] = {"Component", "Object", "Transform", "Unit",     "Walker", "Runner",
                                 "Crate",     "IHittable", "IResettable", "Twice", "Lamp", "HitA"};
    for (int pass = 0; pass < 2; ++pass)  // the first pass learns, the second reads the table
        ExpectAll<Component, Object, Transform, Unit, Walker, Runner, Crate, IHittable, IResettable, Twice, Lamp,
                  HitA>(zoo, names);
    // A const type has to work as well. The expected pointer goes through Crate, so the compiler
    // applies the shift between the two bases.
    EXPECT_EQ(ComponentType::Cast<const IHittable>(zoo[4]), static_cast<const IHittable*>(static_cast<Crate*>(zoo[4])));
}

TEST(TypeLookup, FindsByExactTypeBaseAndInterfaceAndSkipsDestroyedComponents) {
    World world;
    GameObject* go = GameObject::Create("A");
    // The order of adding decides the answers: Runner comes before Walker, so a search for Unit or
    // Walker finds the runner first.
    auto* lamp = go->AddComponent<Lamp>();
    auto* runner = go->AddComponent<Runner>();
    auto* crate = go->AddComponent<Crate>();
    auto* walker = go->AddComponent<Walker>();
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&go->transform());
    auto* childCrate = child->AddComponent<Crate>();

    struct Case {
        const char* what;
        Component* found;
        Component* expected;
    };
    const Case cases[] = {
        {"exact type", go->GetComponent<Lamp>(), lamp},
        {"a base finds the first that derives", go->GetComponent<Unit>(), runner},
        {"the final class itself", go->GetComponent<Runner>(), runner},
        {"not found", go->GetComponent<Twice>(), nullptr},
        {"in children: this object first", go->GetComponentInChildren<Crate>(), crate},
        {"in parent: this object, then up", child->GetComponentInParent<Walker>(), runner},
    };
    for (const Case& c : cases) EXPECT_EQ(c.found, c.expected) << c.what;

    IHittable* hittable = go->GetComponent<IHittable>();
    EXPECT_EQ(hittable, static_cast<IHittable*>(crate)) << "an interface ahead of Component in the layout";
    EXPECT_EQ(go->GetComponents<Walker>(), (std::vector<Walker*>{runner, walker}));
    // The object's own components come before those of its children.
    EXPECT_EQ(go->GetComponentsInChildren<IHittable>(), (std::vector<IHittable*>{crate, childCrate}));
    EXPECT_EQ(FindObjectsOfType<IHittable>(), (std::vector<IHittable*>{crate, childCrate}));

    // The component is only marked here and is removed during the frame run below; the answers
    // must be the same before and after that removal.
    Destroy(runner);
    EXPECT_EQ(go->GetComponent<Unit>(), walker) << "a component marked for destruction is skipped at once";
    EXPECT_EQ(go->GetComponents<Runner>().size(), 0u);
    world.RunFrames(1);
    EXPECT_EQ(go->GetComponent<Unit>(), walker);
}

TEST(TypeLookup, ComponentHeaderAloneGivesEveryCallerTheFinds) {
    World world;
    GameObject* go = GameObject::Create("A");
    Component* only = go->AddComponent(MakeOnlyHereComponent());
    EXPECT_TRUE(FindsOnlyHereFrom(*only));
}
