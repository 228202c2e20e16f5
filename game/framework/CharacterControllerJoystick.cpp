/*
 * Moves and turns a character from one input vector. When Update reads the joystick itself, it
 * runs movement and then rotation while the input is non-zero, and ResetRigidbody once when the
 * input drops to zero. Movement drives either a transform or a rigid body in one of three modes.
 * Rotation eases the yaw of the rotation manager's transform towards the input.
 */
#include "game/framework/CharacterControllerJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Schema.h"
#include "engine/input/TouchInput.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/framework/MovementSystemManager.h"
#include "game/framework/RotationSystemManager.h"

using Zanthe::AbstractSystem::MovementSystemManager;
using Zanthe::AbstractSystem::RotationSystemManager;

void CharacterControllerJoystick::OnCharacterMovement(const engine::Finger& /*finger*/) {
    MovementSystemManager* movement = _movementSystemManager.Get();
    if (!movement) return;
    const float dt = engine::Time::deltaTime();
    const glm::vec2 input = _inputVector;
    // The share of the gap closed in this step: 0.16 for a 0.02 s frame, and 1 from 0.125 s on.
    // Without the upper clamp a long frame would overshoot the goal.
    const float t = std::clamp(dt * 8.0f, 0.0f, 1.0f);
    if (_characterControlType == ::CharacterControlType::Transform) {
        engine::Transform* target = movement->TargetTransform();
        if (!target) return;
        // The whole input is added, not scaled by dt: the lerp factor sets the pace.
        if (_characterControlSpaceType == ::CharacterControlSpaceType::World) {
            const glm::vec3 p = target->position();
            currentTargetTransformPos = p;
            // The goal is rebuilt from the present position on each call, so no lag builds up.
            // Input (1, 0) in a 0.02 s frame moves the target 0.16 along X and leaves its height
            // alone.
            targetTransformPosition = {p.x + input.x, p.y, p.z + input.y};
            target->SetPosition(p + (targetTransformPosition - p) * t);
        } else if (_characterControlSpaceType == ::CharacterControlSpaceType::Local) {
            const glm::vec3 p = target->localPosition();
            currentTargetTransformLocalPos = p;
            // The same step in the parent's space, so a turned parent turns the direction of
            // travel with it.
            targetTransformLocalPosition = {p.x + input.x, p.y, p.z + input.y};
            target->SetLocalPosition(p + (targetTransformLocalPosition - p) * t);
        }
        return;
    }
    if (_characterControlType != ::CharacterControlType::Rigidbody) return;
    engine::Rigidbody* body = movement->TargetRigidbody();
    if (!body) return;
    switch (_characterControlRigidbodyMovementType) {
        case CharacterControlRigidbodyMovementType::RigidbodyVelocityAccordingToInputVector: {
            // The vertical velocity is part of the normalised vector: a falling body with no
            // input falls at the set speed.
            const glm::vec3 v(input.x, body->velocity().y, input.y);
            const float length = glm::length(v);
            // The length test avoids a division by zero. The speed is shared between all axes:
            // input (1, 0) with a fall of 1 and a multiplier of 5 gives about 3.54 sideways and
            // 3.54 down.
            body->SetVelocity(length > 1e-6f ? v / length * _speedMultiplierRigidbodyVelocity : glm::vec3(0.0f));
            break;
        }
        case CharacterControlRigidbodyMovementType::RigidbodyMovementWithMovePosition: {
            const glm::vec3 p = body->position();
            // Here the input is a speed in units per second: (1, 0) in a 0.02 s step asks for a
            // move of 0.02 along X.
            targetRigidbodyPosition = {p.x + input.x * dt, p.y, p.z + input.y * dt};
            body->MovePosition(targetRigidbodyPosition);
            break;
        }
        case CharacterControlRigidbodyMovementType::RigidbodyMovementWithLerpingRigidbodyPosition: {
            currentRigidbodyPosition = body->position();
            if (!_targetStarted) {
                // A target at the origin would drag the body across the level on the first step.
                targetRigidbodyPosition = currentRigidbodyPosition;
                _targetStarted = true;
            }
            // The target gathers input from call to call while the body closes only the share t of
            // the gap. With input (1, 0) and 0.02 s, the first call puts the target 0.02 ahead and
            // moves the body 0.0032.
            targetRigidbodyPosition.x += input.x * dt;
            targetRigidbodyPosition.z += input.y * dt;
            body->SetPosition(currentRigidbodyPosition + (targetRigidbodyPosition - currentRigidbodyPosition) * t);
            break;
        }
    }
}

void CharacterControllerJoystick::OnCharacterRotation(const engine::Finger& /*finger*/) {
    RotationSystemManager* rotation = _rotationSystemManager.Get();
    if (!rotation) return;
    engine::Transform* target = rotation->TargetTransform();
    if (!target) return;
    _currentRotTransform = target->rotation();
    const engine::Rigidbody* body = rotation->TargetRigidbody();
    const glm::vec3 d(_inputVector.x, body ? body->velocity().y : 0.0f, _inputVector.y);
    // With no sideways part there is no heading to turn to (and a look along the vertical
    // has no yaw): keep facing where it faces.
    if (_inputVector.x * _inputVector.x + _inputVector.y * _inputVector.y < 1e-12f) return;
    const glm::vec3 dir = glm::normalize(d);
    // A direction this close to the up vector gives the look rotation no stable sideways axis.
    // Input (1, 0) with a fall of 100 has a dir.y of about -0.99995 and is skipped.
    if (std::abs(dir.y) > 0.9999f) return;
    const glm::quat look = glm::quatLookAtLH(dir, glm::vec3(0.0f, 1.0f, 0.0f));
    // Only the yaw survives, so the character never tilts.
    glm::quat goal(look.w, 0.0f, look.y, 0.0f);
    const float t = std::clamp(engine::Time::deltaTime() * _rotationSensitivity, 0.0f, 1.0f);
    if (glm::dot(_currentRotTransform, goal) < 0.0f) goal = -goal;  // the short way round
    // Dropping x and z from the look leaves the goal shorter than unit length when the direction
    // is tilted, and a linear mix shortens the result further, so it is normalised before it is
    // set.
    const glm::quat mixed = _currentRotTransform * (1.0f - t) + goal * t;
    target->SetRotation(glm::normalize(mixed));
}

void CharacterControllerJoystick::ResetRigidbody(const engine::Finger& /*finger*/) {
    MovementSystemManager* movement = _movementSystemManager.Get();
    engine::Rigidbody* body = movement ? movement->TargetRigidbody() : nullptr;
    if (!body) return;
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
}

void CharacterControllerJoystick::Update() {
    // With the flag off an owner calls the steps; running them here too would apply them twice a
    // frame.
    if (!_inputFromInputManager) return;
    ReadInput();
    // The steps need a finger only for their signature, so a default one will do.
    const engine::Finger none;
    const bool steering = glm::dot(_inputVector, _inputVector) > 0.0f;
    if (steering) {
        OnCharacterMovement(none);
        OnCharacterRotation(none);
    } else if (_wasSteering) {
        // Runs on the first idle frame only. Repeating it on each idle frame would keep cancelling
        // the body's fall and any push it receives.
        ResetRigidbody(none);
    }
    _wasSteering = steering;
}

void CharacterControllerJoystick::Describe(engine::SchemaBuilder<CharacterControllerJoystick> schema) {
    CharacterControllerBase::Describe(schema.As<CharacterControllerBase>());
    schema.Field("_characterControlRigidbodyMovementType", &CharacterControllerJoystick::_characterControlRigidbodyMovementType)
        .Field("_speedMultiplierRigidbodyVelocity", &CharacterControllerJoystick::_speedMultiplierRigidbodyVelocity)
        .Field("_rotationSensitivity", &CharacterControllerJoystick::_rotationSensitivity);
}
