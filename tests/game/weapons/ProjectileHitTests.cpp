/*
 * Launches arrows and bullets from pools and checks damage, effects, flight and the return to the
 * pool. Launch takes a copy, places it at the start and sends it through the call its class
 * offers; the projectile then goes back by itself on arrival, or on its first hit if it does not
 * pierce. The table test strikes zombies by hand beside the path, while a later one relies on real
 * collisions. The fixture's pools pointer must be set before Launch is used.
 */
#include "HitFixture.h"
#include "game/weapons/hits/ArrowProjectile.h"
#include "game/weapons/hits/BulletProjectile.h"

namespace weapontest {
namespace {

struct ProjectileCase {
    const char* type;
    ::Pools::Types kind;
    // A piercing projectile stays in flight after a hit and can damage the next zombie; the others
    // are returned by the first living one they strike.
    bool pierces;
    const char* effect;  // on a survivor
};

const ProjectileCase kProjectileCases[] = {
    {"BowArrow", ::Pools::Types::ArrowBow, false, "Blood"},
    {"MinigunBullet", ::Pools::Types::MinigunBullet, false, "Blood"},
    {"SawBowArrow", ::Pools::Types::ArrowSawBow, true, "Saw"},
    {"SawBowArrow", ::Pools::Types::MinigunSawBullet, true, "Saw"},  // the saw-minigun's bullets
    {"BowMinigunArrow", ::Pools::Types::ArrowMingunBow, false, "Blood"},
    {"BowShovelArrow", ::Pools::Types::ArrowShovelBow, true, "Blood"},
    {"BowWheelChairArrow", ::Pools::Types::ArrowWheelChairBow, false, "Blood"},
    {"BowOilArrow", ::Pools::Types::ArrowOilBow, false, "FireDamage"},
    {"BowBatteryArrow", ::Pools::Types::ArrowBatteryBow, false, "Electric"},
    {"MinigunShovelBullet", ::Pools::Types::MinigunShovelBullet, false, "Blood"},
    {"MinigunWheelchairBullet", ::Pools::Types::MinigunWheelChairBullet, false, "Blood"},
    {"MinigunOilBullet", ::Pools::Types::MinigunOilBullet, false, "FireDamage"},
    {"MinigunBatteryBullet", ::Pools::Types::MinigunBatteryBullet, false, "Electric"},
};

class Projectiles : public HitFixture {
protected:
    /// Takes one from the pool as the launch functions do and sends it 10 units ahead (1 s).
    ProjectileHit* Launch(::Pools::Types kind, glm::vec3 target = {0, 1, 10}) {
        GameObject* go = pools->Spawn(kind, std::nullopt, std::nullopt, nullptr);
        // Spawn gives null for a kind without a pool, and the caller is left to check for it.
        if (!go) return nullptr;
        // From here the default target at z = 10 is 10 units away at the same height, which takes
        // one second at a speed of 10.
        go->transform().SetPosition({0, 1, 0});
        auto* projectile = go->GetComponent<ProjectileHit>();
        // Arrows and bullets are sent by differently named calls, so the concrete family has to be
        // found first.
        if (auto* arrow = dynamic_cast<ArrowProjectile*>(projectile)) arrow->SendArrow(target);
        else if (auto* bullet = dynamic_cast<BulletProjectile*>(projectile)) bullet->Send(target);
        return projectile;
    }
    PoolManager* pools = nullptr;
};

TEST_F(Projectiles, EachClassDamagesWithItsEffectAndGoesBackToItsOwnPoolKind) {
    for (const ProjectileCase& c : kProjectileCases) {
        SCOPED_TRACE(std::string(c.type) + " from " + ::Pools::GetTypeStr(c.kind));
        // Both of the saw-bow's kinds are there, so each copy must find its own way back.
        std::vector<std::pair<::Pools::Types, std::string>> recipes = {{c.kind, ProjectileRecipe(c.type)}};
        // The same class serves two kinds, so the other kind gets a pool too. With only one pool,
        // a copy returned to the wrong kind could go unnoticed.
        if (std::string(c.type) == "SawBowArrow")
            recipes.push_back({c.kind == ::Pools::Types::ArrowSawBow ? ::Pools::Types::MinigunSawBullet : ::Pools::Types::ArrowSawBow,
                               ProjectileRecipe(c.type)});
        pools = Pools(recipes);
        ProjectileHit* p = Launch(c.kind);
        ASSERT_NE(p, nullptr);
        GameObject& go = p->gameObject();
        // One frame covers only a small part of the way, so the projectile is still flying when it
        // is struck against the zombies below.
        world->RunFrames(1);
        ASSERT_TRUE(p->IsFlying());

        // Beside the flight path: these are struck by hand, not by the flying body.
        Zombie* dead = SpawnZombie({3, 0, 3}, 0);
        p->OnHit(*dead);
        EXPECT_TRUE(go.activeSelf() && p->IsFlying()) << "a dead zombie is flown through";

        Zombie* first = SpawnZombie({3, 0, 4}, 25);
        Zombie* second = SpawnZombie({3, 0, 6}, 25);
        const glm::vec3 firstAt = first->transform().position();
        p->OnHit(*first);
        // A projectile deals 10 here, so 25 becomes 15 and the zombie survives to show its effect.
        EXPECT_EQ(HealthOf(first), 15);
        EXPECT_EQ(Playing(first), c.effect);
        EXPECT_EQ(go.activeSelf(), c.pierces);
        EXPECT_EQ(InPool(pools, c.kind, &go), !c.pierces) << "given back at once unless it pierces";
        // The object still exists after its return, so OnHit can be called on it, but out of
        // flight it must not do any damage.
        p->OnHit(*second);
        EXPECT_EQ(HealthOf(second), c.pierces ? 15 : 25) << "back in its pool it hits nothing";

        // Longer than the one-second flight, so a piercing projectile has arrived too; the others
        // must still be in their pool.
        Seconds(1.1f);
        EXPECT_TRUE(InPool(pools, c.kind, &go)) << "back on arrival";
        EXPECT_LT(glm::length(first->transform().position() - firstAt), 0.01f) << "projectiles never knock back";

        for (Zombie* z : {dead, first, second}) engine::Destroy(&z->gameObject());
        engine::Destroy(&pools->gameObject());
        // The containers are not removed along with the manager, so they are destroyed one by one.
        // The list can still be read because the manager itself goes only when the next frame
        // runs.
        for (auto& pool : pools->pools) engine::Destroy(pool.pool.Get());
        world->RunFrames(1);
    }
}

TEST_F(Projectiles, FliesStraightAtItsSpeedAndASecondSendReplacesTheFlight) {
    pools = Pools({{::Pools::Types::ArrowBow, ProjectileRecipe("BowArrow")}});
    ProjectileHit* p = Launch(::Pools::Types::ArrowBow);
    Seconds(0.5f);
    // A frame covers about 0.17 units, so the tolerance allows for a step or so more or less.
    EXPECT_NEAR(p->transform().position().z, 5.0f, 0.25f) << "10 units a second, linear";
    auto* arrow = dynamic_cast<ArrowProjectile*>(p);
    arrow->SendArrow({10, 1, 5});  // 10 units to the side: one more second
    Seconds(0.5f);
    EXPECT_NEAR(p->transform().position().x, 5.0f, 0.25f);
    EXPECT_NEAR(p->transform().position().z, 5.0f, 0.01f);
    // One second has passed since the launch, which is when the first flight would have ended.
    EXPECT_TRUE(p->gameObject().activeSelf()) << "the first flight's end no longer gives it back";
    // Brings the second flight to 1.1 seconds, just past its end.
    Seconds(0.6f);
    EXPECT_TRUE(InPool(pools, ::Pools::Types::ArrowBow, &p->gameObject()));

    // A zero-length flight (range scale 0) arrives at once.
    ProjectileHit* still = Launch(::Pools::Types::ArrowBow, {0, 1, 0});
    world->RunFrames(2);
    EXPECT_TRUE(InPool(pools, ::Pools::Types::ArrowBow, &still->gameObject()));
}

TEST_F(Projectiles, AFlyingArrowHitsTheFirstZombieOnItsWayThroughRealContacts) {
    pools = Pools({{::Pools::Types::ArrowBow, ProjectileRecipe("BowArrow")}});
    // Both zombies stand on the flight line at the arrow's height. Only the nearer one may lose
    // health, as the arrow leaves for its pool before it reaches the other.
    Zombie* a = SpawnZombie({0, 1, 3}, 25);
    Zombie* b = SpawnZombie({0, 1, 6}, 25);
    ProjectileHit* p = Launch(::Pools::Types::ArrowBow);
    Seconds(1.1f);
    EXPECT_EQ(HealthOf(a), 15);
    EXPECT_EQ(HealthOf(b), 25);
    EXPECT_TRUE(InPool(pools, ::Pools::Types::ArrowBow, &p->gameObject()));
}

TEST_F(Projectiles, ASpeedOfZeroIsRefusedAtLoad) {
    engine::LoadContext ctx("templates/pooled/ArrowBow.json", world->data());
    GameObject* go = world->data()->BuildObjectTree(
        nlohmann::json::parse(R"({"name": "A", "components": [{"type": "BowArrow", "_arrowSpeed": 0}]})"), ctx, "", true);
    // The tree is detached and belongs to no scene, so it has to be deleted here by hand.
    if (go) GameObject::DeleteDetached(go);
    ASSERT_EQ(ctx.errors().size(), 1u);
    // The message must name the source given to the context and the path to the field, so that a
    // wrong value can be found in the data.
    EXPECT_NE(ctx.errors()[0].find("templates/pooled/ArrowBow.json: /components/0/_arrowSpeed"), std::string::npos) << ctx.errors()[0];
}

}  // namespace
}  // namespace weapontest
