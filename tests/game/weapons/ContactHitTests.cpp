/*
 * Strikes zombies by calling OnHit directly on contact hits built from JSON, then reads health,
 * playing effects and position to see what the strike did. A table drives the check that runs over
 * the hit classes, with the damage level of the matching upgrade track raised so that the choice
 * of effect shows. Further tests cover kills, zombies already dead or destroyed, a missing track,
 * and a hit collider moved off its place. The last test runs the death sequences by hand.
 * Destroyed objects go away only when a frame runs, so the tests step the world before they look
 * again.
 */
#include "HitFixture.h"
#include "game/weapons/hits/ContactHit.h"
#include "game/weapons/hits/HitRules.h"

namespace weapontest {
namespace {

struct ContactCase {
    const char* type;
    bool alwaysOpen;     // no window: open from its creation, whatever the data says
    bool activeDefault;  // the class's starting window
    const char* track;   // whose damage level is raised for the case
    const char* effectAtLevel1;
};

// The window classes strike only while open; SawHit and ShovelHit pick the effect by damage
// level (fire at level 1), the others always play their own.
const ContactCase kContactCases[] = {
    {"SawHit", false, true, "Saw", "FireDamage"},  // its own spark of level 1 plays too (checked below)
    {"ShovelHit", false, false, "Shovel", "FireDamage"},
    {"OilHit", false, false, "Oil", "FireBow"},
    {"BatteryHit", false, false, "Battery", "Blood"},
    {"SawShovelHit", false, false, "SawShovel", "Saw"},
    {"SawOilHit", false, false, "SawOil", "FireDamage"},
    {"SawBatteryHit", false, false, "SawBattery", "Electric"},
    {"ShovelOilHit", false, false, "ShovelOil", "FireDamage"},
    {"ShovelBatteryHit", false, false, "ShovelBattery", "Electric"},
    {"BatteryOilHit", false, false, "BatteryOil", "Blood"},
    {"SawWheelChairHit", true, true, "SawWheelChair", "Saw"},
    {"ShovelWheelChairHit", true, true, "ShovelWheelChair", "Blood"},
};

class ContactHits : public HitFixture {
protected:
    // Solo weapon names are searched first, then craft names, so "Saw" ends in the first loop and
    // "SawOil" in the second. A name found in neither records a failure and still returns the Saw
    // track, because the function has to return a valid reference.
    WeaponUpgradeTrack& TrackNamed(const std::string& name) {
        for (int t = 0; t < kWeaponTypeCount; ++t)
            if (WeaponTypeName(static_cast<WeaponType>(t)) == name) return Track(static_cast<WeaponType>(t));
        for (int t = 0; t < kWeaponCraftTypeCount; ++t)
            if (WeaponCraftTypeName(static_cast<WeaponCraftType>(t)) == name) return Track(static_cast<WeaponCraftType>(t));
        ADD_FAILURE() << "no track " << name;
        return Track(WeaponType::Saw);
    }
};

TEST_F(ContactHits, EachClassStrikesThroughItsWindowWithItsOwnEffectAndKnocksBack) {
    for (const ContactCase& c : kContactCases) {
        SCOPED_TRACE(c.type);
        TrackNamed(c.track).CurrentAttackDamageLevel = 1;  // 20 damage
        // Data closing the window of a wheelchair part does not close it.
        GameObject* go = HitObject(std::string(R"({"type": ")") + c.type + R"(", "IsActive": false)" +
                                       (std::string(c.type) == "SawHit" ? R"(, "_hitParticles": ["P0", "P1", "P2"])" : "") + "}",
                                   Effects(3));
        // The data above says "IsActive": false for each row, so a hit that is open here has
        // overruled its data.
        auto* hit = go->GetComponent<ContactHit>();
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->IsActive, c.alwaysOpen);

        // With 25 health the zombie survives the 20 damage with 5 left. It has to survive, because
        // a killing strike plays no effect and does not push.
        Zombie* z = SpawnZombie({0, 0, 2}, 25);
        const glm::vec3 before = z->transform().position();
        if (!c.alwaysOpen) {
            hit->OnHit(*z);
            EXPECT_EQ(HealthOf(z), 25) << "a closed window does nothing";
            EXPECT_EQ(Playing(z), "");
            // Opening the window on the same object shows that the strike refused above failed
            // only because of the window, and that the refusal left nothing behind.
            hit->IsActive = true;
        }
        hit->OnHit(*z);
        EXPECT_EQ(HealthOf(z), 5);
        EXPECT_EQ(Playing(z), c.effectAtLevel1);
        if (std::string(c.type) == "SawHit") {
            // The saw's own particles are picked by level as well: at level 1 the second entry of
            // _hitParticles plays and the first stays silent.
            EXPECT_TRUE(PlayingChild(go, "P1") && !PlayingChild(go, "P0"));
        }
        // The push acts on the zombie's body, so it needs a few frames before it shows as a change
        // of position.
        world->RunFrames(6);
        EXPECT_GT(z->transform().position().z, before.z + 0.05f) << "pushed away from the character";
        // The tracks outlive the row, so the raised level is taken back before the next one.
        TrackNamed(c.track).CurrentAttackDamageLevel = 0;
        engine::Destroy(go);
        engine::Destroy(&z->gameObject());
        // Destroy only marks the objects. This frame removes them, so the next row's zombie does
        // not share its place with the old one.
        world->RunFrames(1);
    }
    // The class defaults, for hits whose data says nothing.
    for (const ContactCase& c : kContactCases) {
        GameObject* go = HitObject(std::string(R"({"type": ")") + c.type + R"("})");
        // Only SawHit and the two wheelchair classes start open when the data is silent; the other
        // windows wait to be opened.
        EXPECT_EQ(go->GetComponent<ContactHit>()->IsActive, c.activeDefault) << c.type;
    }
}

TEST_F(ContactHits, AKillHasNoStaggerAndADeadOrGoneZombieIsSkipped) {
    GameObject* go = HitObject(R"({"type": "ShovelHit", "IsActive": true})");
    auto* hit = go->GetComponent<ContactHit>();
    // The shovel deals 10 at level 0, so 10 health is the exact edge of a kill: the strike leaves
    // 0.
    Zombie* z = SpawnZombie({0, 0, 2}, 10);
    const glm::vec3 before = z->transform().position();
    hit->OnHit(*z);
    EXPECT_EQ(HealthOf(z), 0);
    EXPECT_EQ(Playing(z), "") << "no effect on a kill";
    world->RunFrames(6);
    EXPECT_LT(glm::length(z->transform().position() - before), 0.01f) << "no knock-back on a kill";

    // A health of 0 from the start stands for a zombie killed earlier; the strike must leave it
    // without a new effect.
    Zombie* dead = SpawnZombie({0, 0, 4}, 0);
    hit->OnHit(*dead);
    EXPECT_EQ(HealthOf(dead), 0);
    EXPECT_EQ(Playing(dead), "");

    Zombie* gone = SpawnZombie({0, 0, 6}, 25);
    engine::Destroy(&gone->gameObject());
    hit->OnHit(*gone);  // marked for destruction within this frame
    // The zombie object still exists until the frame ends, which is why its health can be read
    // here after Destroy.
    EXPECT_EQ(HealthOf(gone), 25);
}

TEST_F(ContactHits, TheDamageLevelPicksTheEffectOfShovelAndSaw) {
    // Damage is 10 at level 0 and grows by 10 a level, so 100 health becomes 100 - 10 * (level +
    // 1): level 2 deals 30 and leaves 70.
    struct Case {
        int level;
        int healthLeft;
        const char* effect;
    };
    // Level 3 and above have no effect of their own: the zombie is only staggered.
    const Case cases[] = {{0, 90, "Blood"}, {1, 80, "FireDamage"}, {2, 70, "Electric"}, {3, 60, ""}};
    GameObject* go = HitObject(R"({"type": "ShovelHit", "IsActive": true})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // One hit object serves all the levels, so the test also requires that the level is looked
        // up at the strike and not kept from the object's creation.
        Track(WeaponType::Shovel).CurrentAttackDamageLevel = c.level;
        // Each level gets a new zombie, since an effect started by the previous strike could still
        // be playing on the old one.
        Zombie* z = SpawnZombie({0, 0, 2}, 100);
        go->GetComponent<ContactHit>()->OnHit(*z);
        EXPECT_EQ(HealthOf(z), c.healthLeft);
        EXPECT_EQ(Playing(z), c.effect);
    }
}

TEST_F(ContactHits, AMissingTrackIsSaidOnceAndTheHitDoesNothing) {
    // Without solo tracks the shovel has no damage level to look up.
    upgrades->WeaponSoloUpgradeData.clear();
    GameObject* go = HitObject(R"({"type": "ShovelHit", "IsActive": true})");
    Zombie* z = SpawnZombie({0, 0, 2}, 25);
    // Three strikes meet the same missing track, but the log may hold its message only once.
    for (int i = 0; i < 3; ++i) go->GetComponent<ContactHit>()->OnHit(*z);
    EXPECT_EQ(HealthOf(z), 25);
    EXPECT_EQ(log.Count("Hit: no upgrade track for Shovel in the saved record"), 1);
}

TEST_F(ContactHits, TheHitColliderKeepsItsPlaceOnTheWeapon) {
    GameObject* model = Build(R"({"name": "Model", "children": [{"name": "Blade", "position": [0, 1, 0.5], "tag": "_Hit",
                                   "components": [{"type": "SawHit"}, {"type": "WheelChairHit", "_radius": 2, "_zombieLayerMask": "Zombie"}]}]})");
    engine::Transform* blade = model->transform().Find("Blade");
    // The blade is displaced by hand. One frame later its local position must equal the built one
    // exactly, with no tolerance.
    blade->SetLocalPosition({3, 0, 0});
    world->RunFrames(1);
    EXPECT_EQ(blade->localPosition(), glm::vec3(0, 1, 0.5f));
}

}  // namespace
}  // namespace weapontest

namespace weapontest {
namespace {

// The two ways a killed zombie leaves, as the hits hand them to the zombie's health.
TEST_F(ContactHits, DeathSequencesDestroyAtOnceOrSinkAndSkipAZombieAlreadyGone) {
    Zombie* burst = SpawnZombie({0, 0, 2}, 0);
    // A Ref turns false once its object is destroyed, whereas the plain pointer would dangle after
    // the frame below.
    engine::Ref<GameObject> burstObject = &burst->gameObject();
    // DeathSequence only returns a callable; the second pair of parentheses runs it.
    HitRules::DeathSequence(HitDeath::Destruction, *burst)();
    world->RunFrames(1);
    EXPECT_FALSE(burstObject) << "destroyed at once";

    Zombie* sinker = SpawnZombie({0, 0, 4}, 0);
    engine::Ref<GameObject> sinkerObject = &sinker->gameObject();
    const float startY = sinker->transform().position().y;
    HitRules::DeathSequence(HitDeath::Sink, *sinker)();
    Seconds(0.5f);
    ASSERT_TRUE(sinkerObject);
    EXPECT_LT(sinker->transform().position().y, startY - 0.5f) << "sinking into the ground";
    // Together with the first half second this makes 1.2 seconds, by which time the sinking must
    // have ended in destruction.
    Seconds(0.7f);
    EXPECT_FALSE(sinkerObject) << "gone once it has sunk";

    Zombie* late = SpawnZombie({0, 0, 6}, 0);
    // The sequence is created while the zombie lives and called only after it has been removed, so
    // it must notice the loss by itself and not reach through a stale pointer.
    auto sequence = HitRules::DeathSequence(HitDeath::Destruction, *late);
    engine::Destroy(&late->gameObject());
    world->RunFrames(1);
    sequence();  // the zombie went first: nothing to do
    world->RunFrames(1);
}

}  // namespace
}  // namespace weapontest
