#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class Place;

/// The seller's brain zone: while the level runs and the character stands nearly still
/// inside, its carried brains fly one by one, top first, to the target point, and each
/// one that arrives sends a coin to the money counter.
class SellPlaceCollision : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<SellPlaceCollision> schema);

    /// Faster than this (squared, m²/s²) the character is walking, not waiting to sell.
    static constexpr float kStillSpeedSquared = 0.1f;

    ::Place* Place() const { return _place.Get(); }
    bool IsPlayerInside() const { return _isPlayerInside; }
    void SetIsPlayerInside(bool value) { _isPlayerInside = value; }

    void Awake() override;
    void Update() override;
    /// After the physics step. Only the character's own body counts.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    engine::Ref<engine::Transform> _targetTransform;
    float _timer = 0.0f;
    float _durationBetweenCalls = 0.005f;

private:
    engine::Ref<::Place> _place;
    bool _isPlayerInside = false;
    bool _targetNamed = false;  // read from data, for the check: the path is wired later
};
