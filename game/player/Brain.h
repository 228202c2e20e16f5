#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "game/weapons/Pools.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

/// A brain dropped by a dying zombie: it lies in the level, jumps onto the character's
/// stack when touched and flies off to the sell place from there. It comes from and goes
/// back to the brain pool.
class Brain : public engine::Component, public IResetForObjectPool {
public:
    static constexpr float kPickingDelaySeconds = 1.5f;
    static constexpr float kCarriedScale = 0.75f;
    static constexpr float kJumpPower = 4.0f;
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kTurnSeconds = 0.3f;
    static constexpr float kMoveSeconds = 0.5f;

    engine::Rigidbody* Rigidbody() const { return _rigidbody.Get(); }
    engine::Collider* Collider() const { return _collider.Get(); }

    /// True while the brain flies to the sell target.
    bool _isMoving = false;
    float pickingTimer = 0.0f;
    bool isPickingReset = false;
    glm::vec3 initialScale{1.0f};

    /// The brain cannot be picked for 1.5 s of physics steps; its pickup collider is off meanwhile.
    void DisablePickingWithTimer();
    /// Flies to a world position in 0.5 s, then calls back. The callback may give the brain back to its pool.
    void Move(const glm::vec3& targetPos, std::function<void()> callback);
    /// Lying again: dynamic body, pickup collider on, full scale. Rotation and parent stay.
    void ResetObject() override;
    /// Straight into the carried state at the slot's origin, with no flight (a rebuilt stack).
    void PutInSlot(engine::Transform& slot);

    void Awake() override;
    void FixedUpdate() override;
    /// After the physics step. A touching character takes the brain into its next free slot.
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
    /// Every collider of the brain: a carried brain rides the character's back and must
    /// neither push it nor catch zombies, so its solid shape goes off with the trigger.
    std::vector<engine::Ref<engine::Collider>> _allColliders;

    void SetCarriedColliders(bool carried);
    engine::Tween _movementTween;
    engine::Tween _rotationTween;
    engine::Tween _scaleTween;
};
