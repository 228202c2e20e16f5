#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

class Zombie;

/// Hands every contact with a weapon's hit object ("_Hit") to that object's hit logic.
/// A hit object that stays in contact hits again at most every `_duration` seconds; the
/// interval is shared by every contact of the zombie.
class ZombieBeingAttacked : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<ZombieBeingAttacked> schema);
    static constexpr const char* kHitTag = "_Hit";

    void Awake() override;
    void Update() override;
    /// After the physics step. The hit may destroy this zombie or the hit object.
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    void HitBy(engine::GameObject& other);

    engine::Ref<Zombie> _zombie;
    float _timer = 0.0f;
    float _duration = 0.2f;
    // Contacts begun and not yet ended; one missed end only keeps the timer counting.
    int _contacts = 0;
};
