/*
 * Tests hits that damage the zombies within a radius. Each blast is set off by calling OnHit
 * directly, and the tests then read health, played effects and movement. Zombies are spawned in a
 * chosen order because the blast walks them in that order and ends at the first one that is dead,
 * whether it died just now or earlier. The last test loads faulty data and reads the errors
 * collected.
 */
#include "HitFixture.h"
#include "game/weapons/hits/AreaHit.h"

namespace weapontest {
namespace {

class AreaHits : public HitFixture {};

TEST_F(AreaHits, ABlastDamagesInQueryOrderAndStopsAtTheZombieItKills) {
    // The query reports zombies in the order they were made: A, B, C; B dies of 10 damage.
    Zombie* a = SpawnZombie({1, 0, 0}, 50);
    // Health 10 equals the damage of one blast, so B drops to exactly 0 and C, next in order, is
    // not reached.
    Zombie* b = SpawnZombie({-1, 0, 0}, 10);
    Zombie* c = SpawnZombie({0, 0, 1}, 50);
    // Nine units away with a radius of 2.5: being passed to OnHit does not bring it any damage.
    Zombie* far = SpawnZombie({0, 0, 9}, 50);
    GameObject* go = HitObject(R"({"type": "WheelChairBatteryHit", "_radius": 2.5, "_zombieLayerMask": "Zombie",
                                   "_explosionParticle": "P0"})", Effects(1));
    world->RunFrames(1);
    go->GetComponent<AreaHit>()->OnHit(*far);  // the touching zombie only sets it off
    EXPECT_TRUE(PlayingChild(go, "P0"));
    EXPECT_EQ(HealthOf(a), 40);
    EXPECT_EQ(Playing(a), "Electric");
    EXPECT_EQ(HealthOf(b), 0);
    EXPECT_EQ(HealthOf(c), 50) << "the blast ended at B";
    EXPECT_EQ(Playing(c), "");
    EXPECT_EQ(HealthOf(far), 50) << "outside the radius";
}

TEST_F(AreaHits, ABlastStopsAtAZombieAlreadyDeadAndEachClassPlaysItsOwnEffects) {
    struct Case {
        const char* type;
        const char* explosion;  // the effect field's description
        int level;
        const char* survivorEffect;
        const char* explosionPlayed;
    };
    // WheelChairHit appears twice because its level picks both the explosion from the array and
    // the survivor's effect: level 1 plays P1 with fire, level 0 plays P0 with blood.
    const Case cases[] = {
        {"WheelChairHit", R"("_explosionParticles": ["P0", "P1", "P2"])", 1, "FireDamage", "P1"},
        {"WheelChairHit", R"("_explosionParticles": ["P0", "P1", "P2"])", 0, "Blood", "P0"},
        {"WheelChairBatteryHit", R"("_explosionParticle": "P0")", 1, "Electric", "P0"},
        {"WheelChairOilHit", R"("_explosionParticle": "P0")", 1, "FireDamage", "P0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " level " + std::to_string(c.level));
        Track(WeaponType::WheelChair).CurrentAttackDamageLevel = c.level;
        Track(WeaponCraftType::WheelChairBattery).CurrentAttackDamageLevel = c.level;
        Track(WeaponCraftType::WheelChairOil).CurrentAttackDamageLevel = c.level;
        Zombie* a = SpawnZombie({1, 0, 0}, 50);
        // Spawned second with no health, so it stands between the two living zombies in query
        // order.
        Zombie* dead = SpawnZombie({-1, 0, 0}, 0);
        Zombie* c3 = SpawnZombie({0, 0, 1}, 50);
        GameObject* go = HitObject(std::string(R"({"type": ")") + c.type +
                                       R"(", "_radius": 2.5, "_zombieLayerMask": "Zombie", )" + c.explosion + "}",
                                   Effects(3));
        world->RunFrames(1);
        go->GetComponent<AreaHit>()->OnHit(*a);
        EXPECT_TRUE(PlayingChild(go, c.explosionPlayed));
        // Damage is 10 for each level counted from one: level 0 leaves 40, level 1 leaves 30.
        EXPECT_EQ(HealthOf(a), 50 - 10 * (c.level + 1));
        EXPECT_EQ(Playing(a), c.survivorEffect);
        EXPECT_EQ(HealthOf(c3), 50) << "the blast ended at the dead zombie";
        const glm::vec3 aBefore = a->transform().position();
        world->RunFrames(6);
        EXPECT_GT(glm::length(a->transform().position() - aBefore), 0.05f) << "a survivor is knocked back";
        // The next case spawns at the same places, so leftovers would join its query. The frame
        // that follows lets the destruction take effect.
        for (GameObject* o : {go, &a->gameObject(), &dead->gameObject(), &c3->gameObject()}) engine::Destroy(o);
        world->RunFrames(1);
    }
}

TEST_F(AreaHits, DataWithoutARadiusOrZombieLayersIsRefusedAtLoad) {
    engine::LoadContext ctx("templates/WheelChair.json", world->data());
    GameObject* go = world->data()->BuildObjectTree(
        nlohmann::json::parse(R"({"name": "W", "components": [{"type": "WheelChairHit", "_radius": 0}]})"), ctx, "", true);
    // The tree may come back null when loading fails; otherwise it belongs to the test, which has
    // to delete it.
    if (go) GameObject::DeleteDetached(go);
    // Exactly two errors: a radius of 0 is refused like a missing one, and the absent layer mask
    // is reported after it.
    ASSERT_EQ(ctx.errors().size(), 2u);
    EXPECT_NE(ctx.errors()[0].find("templates/WheelChair.json: /components/0/_radius"), std::string::npos) << ctx.errors()[0];
    EXPECT_NE(ctx.errors()[1].find("/components/0/_zombieLayerMask"), std::string::npos) << ctx.errors()[1];
}

}  // namespace
}  // namespace weapontest
