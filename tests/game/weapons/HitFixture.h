/*
 * Gives the hit tests a level with a player, and helpers that build zombies, hit objects and
 * projectile pools from JSON text and read back the result of a strike. The effect names tie the
 * helpers together: SpawnZombie makes one particle child for each name and Playing looks up the
 * same children. Pools wraps each description in a recipe, from which the pool manager builds its
 * copies, and InPool checks that a copy has fully returned.
 */
#pragma once
// Zombies with every part a hit touches (health, movement on a free body, the six effect
// slots), a character for knock-backs to push away from, and pools built from JSON recipes.
#include <string>
#include <vector>

#include "WeaponFixture.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/LevelReferences.h"
#include "game/weapons/IHitToZombie.h"
#include "game/weapons/PoolManager.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieHealth.h"

namespace weapontest {

/// A pooled kind's copies, built from a JSON description like a template file.
class JsonRecipe : public engine::ObjectTemplate {
public:
    JsonRecipe(std::string name, std::string description) : _name(std::move(name)), _description(std::move(description)) {}
    // The text is parsed anew on each call, so every copy is a separate object tree. The data
    // library must already exist, because its instance is used without a check.
    GameObject* BuildDetached() const override {
        engine::LoadContext ctx(_name, engine::DataLibrary::TryInstance());
        return engine::DataLibrary::TryInstance()->BuildObjectTree(nlohmann::json::parse(_description), ctx, "", true);
    }
    const std::string& name() const override { return _name; }

private:
    std::string _name;
    std::string _description;
};

// Each name is both a child of the zombie and a value in its ZombieParticle data. A name changed
// here must be changed in SpawnZombie's JSON too. The order is also the order in which Playing
// reports.
inline constexpr const char* kEffectNames[] = {"Destruction", "Blood", "Saw", "FireBow", "FireDamage", "Electric"};

class HitFixture : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        Build(R"({"name": "Level", "components": [{"type": "LevelReferences"}],
                  "children": [{"name": "Player", "tag": "_Player", "components": [{"type": "Player"}]}]})");
    }

    // The position is set through the build callback and the health after the build.
    Zombie* SpawnZombie(glm::vec3 at, int health) {
        std::string children;
        for (const char* name : kEffectNames)
            children += std::string(children.empty() ? "" : ",") + R"({"name": ")" + name +
                        R"(", "components": [{"type": "ParticleSystem", "playOnAwake": false}]})";
        // Without gravity and with rotation frozen the body rests where it was placed, so the
        // tests can read a change of position as a push.
        GameObject* go = Build(R"({"name": "Zombie", "layer": "Zombie", "components": [
            {"type": "Rigidbody", "mass": 20, "useGravity": false, "freezeRotation": true},
            {"type": "CapsuleCollider", "radius": 0.4, "height": 2},
            {"type": "Zombie"}, {"type": "ZombieBeingAttacked"}, {"type": "ZombieHealth", "_initHealth": 100}, {"type": "ZombieMovement"},
            {"type": "ZombieParticle", "ZombieDestructionParticle": "Destruction", "BloodParticle": "Blood",
             "SawParticle": "Saw", "FireBow": "FireBow", "FireDamage": "FireDamage", "ElectricDamage": "Electric"}],
            "children": [)" + children + "]}",
                               [&](GameObject& z) { z.transform().SetPosition(at); });
        auto* zombie = go->GetComponent<Zombie>();
        // Replaces the 100 from _initHealth. Passing 0 gives a zombie that is dead without any
        // strike having killed it.
        zombie->ZombieHealth()->Health = health;
        return zombie;
    }

    static int HealthOf(const Zombie* z) { return z->ZombieHealth()->Health; }

    /// The effect slots playing on the zombie, in slot order, joined by spaces.
    static std::string Playing(const Zombie* z) {
        // Nothing playing gives an empty string, and Blood with Saw gives "Blood Saw", so an
        // equality check also catches an unexpected second effect. The children are looked up
        // without a null check, so the zombie must come from SpawnZombie.
        std::string playing;
        for (const char* name : kEffectNames) {
            auto* effect = z->transform().Find(name)->gameObject().GetComponent<engine::ParticleSystem>();
            if (effect->isPlaying()) playing += std::string(playing.empty() ? "" : " ") + name;
        }
        return playing;
    }

    /// A hit object carrying `component` (a JSON component description) on a "_Hit" collider.
    GameObject* HitObject(const std::string& component, const std::string& children = "") {
        // Both arguments are spliced into the JSON as they are: component must be one complete
        // object, and children a comma-separated list, where an empty string gives an empty array.
        return Build(R"({"name": "Hit", "tag": "_Hit", "layer": "Hit", "components": [)" + component +
                     R"(, {"type": "SphereCollider", "radius": 0.3}], "children": [)" + children + "]}");
    }

    // A count of 3 gives the children P0, P1 and P2. They do not play on awake, so one that plays
    // was started by the hit.
    static std::string Effects(int count) {
        std::string children;
        for (int i = 0; i < count; ++i)
            children += std::string(i ? "," : "") + R"({"name": "P)" + std::to_string(i) +
                        R"(", "components": [{"type": "ParticleSystem", "playOnAwake": false}]})";
        return children;
    }
    // The named child and its particle system must exist, as neither lookup is checked.
    static bool PlayingChild(GameObject* root, const std::string& name) {
        return root->transform().Find(name)->gameObject().GetComponent<engine::ParticleSystem>()->isPlaying();
    }

    /// A pooled projectile of class `type`, flying 10 units a second.
    static std::string ProjectileRecipe(const char* type) {
        return std::string(R"({"name": ")") + type + R"(", "tag": "_Hit", "layer": "Hit", "components": [{"type": ")" + type +
               R"(", "_arrowSpeed": 10}, {"type": "SphereCollider", "radius": 0.2}]})";
    }

    /// A pool manager with `count` copies of each recipe, by kind.
    PoolManager* Pools(const std::vector<std::pair<::Pools::Types, std::string>>& recipes, int count = 2) {
        // The manager is created detached so that its list of pools is complete before AddRoot
        // brings it into the world, which is when the copies are made.
        GameObject* go = GameObject::CreateDetached("PoolManager");
        auto* manager = go->AddComponent<PoolManager>();
        for (const auto& [kind, description] : recipes) {
            PoolManager::ObjectPool pool;
            pool.objectTemplate = std::make_shared<JsonRecipe>(::Pools::GetTypeStr(kind), description);
            pool.maximumInstances = count;
            pool.poolType = kind;
            manager->pools.push_back(pool);
        }
        world->scenes().AddRoot(go);
        return manager;
    }

    // A copy counts as returned only if it is inactive, sits under the container of its own kind
    // and is registered there by its instance id. A kind without a pool gives false.
    static bool InPool(PoolManager* pools, ::Pools::Types kind, GameObject* go) {
        const auto* pool = pools->GetObjectPool(kind);
        return pool && !go->activeSelf() && go->transform().parent() == &pool->pool->transform() &&
               pool->passiveObjectsDictionary.count(go->GetInstanceID()) == 1;
    }

    // Turns seconds into frames at 60 a second, rounded to the nearest: 0.5 gives 30 frames and
    // 1.1 gives 66.
    void Seconds(float seconds) { world->RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

}  // namespace weapontest
