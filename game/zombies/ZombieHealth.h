#pragma once
#include <functional>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Rigidbody;
}

class Zombie;

/// The zombie's health and its death: it leaves the lists, drops three brains and hands
/// its body to the death sequence of the hit that killed it.
class ZombieHealth : public engine::Component {
public:
    static constexpr int kMaxHealth = 100000000;
    static constexpr int kBrainsPerDeath = 3;
    /// The brains drop this long after the death, and the death animation as long after them.
    static constexpr float kBrainDropSeconds = 0.05f;
    /// Upward impulse of a dropped brain; up to 1 more goes sideways on x and z.
    static constexpr float kBrainThrowUp = 7.0f;

    ::Zombie* Zombie() const { return _zombie.Get(); }
    /// Current health, always within [0, kMaxHealth]. Hits skip a zombie at 0.
    int Health = 0;

    /// Clamps and stores; at 0 the death runs once and `deathSequence` is invoked 0.1 s
    /// later (real time), after the brain drop. Callers skip zombies already at 0.
    void SetHealth(int newHealth, std::function<void()> deathSequence);

    void Awake() override;

    static void Describe(engine::SchemaBuilder<ZombieHealth> schema);

private:
    void DropBrains();

    engine::Ref<::Zombie> _zombie;
    int _initHealth = 100;
    engine::Ref<engine::Rigidbody> _rigidbody;
    bool _dead = false;
};
