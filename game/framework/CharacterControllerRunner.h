#pragma once
#include "engine/spline/SplineFollower.h"
#include <glm/glm.hpp>

#include "engine/scene/Ref.h"
#include "game/framework/CharacterControllerBase.h"


/// Steers a character that runs along a path: on every finger update during play it
/// shifts the spline follower's sideways offset within [_posXMin, _posXMax] and its yaw
/// offset within [_angleYMin, _angleYMax] by the input's x, easing towards each.
class CharacterControllerRunner : public Zanthe::AbstractSystem::CharacterControllerBase {
public:
    static void Describe(engine::SchemaBuilder<CharacterControllerRunner> schema);
    engine::SplineFollower* CharacterSplineFollower() const { return _characterSplineFollower.Get(); }
    void SetSplineFollower(engine::SplineFollower* follower) { _characterSplineFollower = follower; }
    void SetBounds(float posXMin, float posXMax, float angleYMin, float angleYMax);
    void SetSensitivities(float movement, float rotation);

    /// Acts only while the game plays and the level is started.
    void OnCharacterMovement(const engine::Finger& finger) override;
    void OnCharacterRotation(const engine::Finger& finger) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static bool Playing();

    engine::Ref<engine::SplineFollower> _characterSplineFollower;
    float _posXMin = -3.0f, _posXMax = 3.0f;
    float _angleYMin = -30.0f, _angleYMax = 30.0f;
    glm::vec2 currentOffsetMov{0.0f}, targetOffsetMov{0.0f};
    glm::vec3 currentOffsefRot{0.0f}, targetOffsetRot{0.0f};
    float _movementSensitivity = 0.1f;
    float _rotationSensitivity = 1.0f;
    float _newPosX = 0.0f, _newAngleY = 0.0f;
};
