/*
 * Steers a character on a path by changing the offsets of its spline follower. While the component
 * is enabled, each finger update runs the movement and the rotation step. Each step checks that
 * play is on, refreshes the input, builds a limited goal from the present offset and eases part of
 * the way there. Both write straight into the follower's motion, which therefore holds the state
 * carried between updates.
 */
#include "game/framework/CharacterControllerRunner.h"

#include <algorithm>

#include "engine/data/Schema.h"
#include "engine/input/TouchInput.h"
#include "engine/spline/SplineFollower.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/framework/ZantheHelperClass.h"

// Callers must keep posXMin no greater than posXMax: std::clamp has no defined result for reversed
// limits, and the check in Describe belongs to the loading of data.
void CharacterControllerRunner::SetBounds(float posXMin, float posXMax, float angleYMin, float angleYMax) {
    _posXMin = posXMin;
    _posXMax = posXMax;
    _angleYMin = angleYMin;
    _angleYMax = angleYMax;
}

void CharacterControllerRunner::SetSensitivities(float movement, float rotation) {
    _movementSensitivity = movement;
    _rotationSensitivity = rotation;
}

// Both global states must match, so finger updates at other times leave the offsets as they are.
bool CharacterControllerRunner::Playing() {
    return GameManager::CurrentGameState == GameState::GamePlay && LevelManager::CurrentLevelState == LevelState::LevelStarted;
}

void CharacterControllerRunner::OnEnable() {
    if (auto* touch = engine::TouchInput::TryInstance()) {
        touch->OnFingerUpdate(this, [this](const engine::Finger& f) { OnCharacterMovement(f); });
        touch->OnFingerUpdate(this, [this](const engine::Finger& f) { OnCharacterRotation(f); });
    }
}

void CharacterControllerRunner::OnDisable() {
    // Both callbacks capture this and were added under it as the key, so they have to be dropped
    // here before the component can go away.
    if (auto* touch = engine::TouchInput::TryInstance()) touch->Unsubscribe(this);
}

void CharacterControllerRunner::OnCharacterMovement(const engine::Finger& /*finger*/) {
    if (!Playing()) return;
    engine::SplineFollower* follower = _characterSplineFollower.Get();
    if (!follower) return;
    ReadInput();
    // Taken by reference, so the assignment at the end changes the follower itself.
    glm::vec2& offset = follower->motion().offset;
    currentOffsetMov = offset;
    _newPosX = std::clamp(_inputVector.x * _movementSensitivity + currentOffsetMov.x, _posXMin, _posXMax);
    targetOffsetMov = {_newPosX, currentOffsetMov.y};
    // The bare frame time is the ease factor, which makes the shift slow: input 1 at sensitivity
    // 0.1 sets a goal 0.1 away, and a 0.02 s update covers 0.002 of it.
    offset = currentOffsetMov + (targetOffsetMov - currentOffsetMov) * std::clamp(engine::Time::deltaTime(), 0.0f, 1.0f);
}

void CharacterControllerRunner::OnCharacterRotation(const engine::Finger& /*finger*/) {
    if (!Playing()) return;
    engine::SplineFollower* follower = _characterSplineFollower.Get();
    if (!follower) return;
    ReadInput();
    glm::vec3& rotation = follower->motion().rotationOffset;
    currentOffsefRot = rotation;
    _newAngleY = Zanthe::HelperClass::ZantheHelperClass::ClampAngle(
        _inputVector.x * _rotationSensitivity + currentOffsefRot.y, _angleYMin, _angleYMax);
    targetOffsetRot = {currentOffsefRot.x, _newAngleY, currentOffsefRot.z};
    // Ten times the rate of the sideways shift: a 0.02 s update closes 0.2 of the yaw gap, and
    // from 0.1 s on it lands on the goal. The x and z parts have no gap, so they stay put.
    rotation = currentOffsefRot + (targetOffsetRot - currentOffsefRot) * std::clamp(engine::Time::deltaTime() * 10.0f, 0.0f, 1.0f);
}

void CharacterControllerRunner::Describe(engine::SchemaBuilder<CharacterControllerRunner> schema) {
    CharacterControllerBase::Describe(schema.As<CharacterControllerBase>());
    schema.Field("_characterSplineFollower", &CharacterControllerRunner::_characterSplineFollower)
        .Field("_posXMin", &CharacterControllerRunner::_posXMin)
        .Field("_posXMax", &CharacterControllerRunner::_posXMax)
        .Field("_angleYMin", &CharacterControllerRunner::_angleYMin)
        .Field("_angleYMax", &CharacterControllerRunner::_angleYMax)
        .Field("_movementSensitivity", &CharacterControllerRunner::_movementSensitivity)
        .Field("_rotationSensitivity", &CharacterControllerRunner::_rotationSensitivity)
        .Check([](const CharacterControllerRunner& r, engine::LoadContext& ctx, const std::string& p) {
            // Equal limits pass and pin the sideways goal to that one value.
            if (r._posXMin > r._posXMax) ctx.Error(p + "/_posXMin", "must not be above _posXMax");
        });
}
