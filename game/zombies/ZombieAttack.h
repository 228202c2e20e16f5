#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Zombie;

/// Bites the character when the zombie's body starts touching the character's body
/// ("_Player"), at most once per cooldown. A zombie pressed against the character bites
/// again only after the contact breaks and starts anew.
class ZombieAttack : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<ZombieAttack> schema);
    static constexpr const char* kPlayerTag = "_Player";
    static constexpr float kBiteCooldownSeconds = 0.4f;

    ::Zombie* Zombie() const { return _zombie.Get(); }
    bool CanDamage() const { return _canDamage; }
    int DamageAmount() const { return _damageAmount; }

    void Awake() override;
    /// After the physics step. A bite may end the level.
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Ref<::Zombie> _zombie;
    int _damageAmount = 10;
    bool _canDamage = true;
};
