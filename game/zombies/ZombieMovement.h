#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

class Zombie;

/// Walks the zombie straight at the player's target point along the walkable surface and
/// turns it to face its way; also holds it, knocks it back and sinks it when it dies.
/// Chasing and turning happen only while the level runs.
class ZombieMovement : public engine::Component {
public:
    static constexpr float kKnockBackForce = 1000.0f;
    static constexpr float kKnockBackPushSeconds = 0.2f;
    static constexpr float kKnockBackHoldSeconds = 1.0f;
    static constexpr float kSinkDepth = 2.0f;
    static constexpr float kSinkSeconds = 1.0f;

    /// True holds the zombie where it stands, facing where it faced; false lets it chase.
    void SetPreventMovement(bool value) { _preventMovement = value; }
    bool PreventMovement() const { return _preventMovement; }
    /// Holds now and releases after `delay` seconds of real time, whoever holds it then.
    void DelayMovement(float delay);
    /// Pushes away from the player for a moment and holds for a second.
    void KnockBack();
    /// Starts the push routine along `direction`; it runs once per frame until it ends.
    void Force(const glm::vec3& direction);
    /// Sinks two units over a second, then destroys the zombie.
    void DownDeathMovement();

    glm::vec3 Direction() const { return _direction; }

    void Awake() override;
    void Start() override;
    void Update() override;
    /// Facing waits until every Update moved, so it follows this frame's step.
    void LateUpdate() override;

private:
    engine::Ref<Zombie> _zombie;
    engine::Ref<engine::NavMeshAgent> _navMeshAgent;
    engine::Ref<engine::Rigidbody> _rigidbody;
    bool _preventMovement = false;
    glm::vec3 _direction{0.0f};
    bool _sinking = false;
};
