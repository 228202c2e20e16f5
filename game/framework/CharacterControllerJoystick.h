#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/framework/CharacterControllerBase.h"

/// Moves a free character in the ground plane by its input vector (x to world X, y to
/// world Z), by transform or rigid body, and turns it about the vertical towards the
/// input. An owner calls the two steps once a frame while the character is steered and
/// ResetRigidbody when the finger lifts; with `_inputFromInputManager` set the controller
/// does so itself each frame from the game's joystick.
class CharacterControllerJoystick : public Zanthe::AbstractSystem::CharacterControllerBase {
public:
    static void Describe(engine::SchemaBuilder<CharacterControllerJoystick> schema);

    void OnCharacterMovement(const engine::Finger& finger) override;
    void OnCharacterRotation(const engine::Finger& finger) override;
    /// Stops the movement manager's body: no velocity, no spin.
    virtual void ResetRigidbody(const engine::Finger& finger);

    void SetRigidbodyMovementType(CharacterControlRigidbodyMovementType type) {
        _characterControlRigidbodyMovementType = type;
    }

    void Update() override;

private:
    glm::vec3 currentRigidbodyPosition{0.0f};
    glm::vec3 targetRigidbodyPosition{0.0f};
    CharacterControlRigidbodyMovementType _characterControlRigidbodyMovementType =
        CharacterControlRigidbodyMovementType::RigidbodyVelocityAccordingToInputVector;
    float _speedMultiplierRigidbodyVelocity = 5.0f;
    glm::vec3 currentTargetTransformPos{0.0f};
    glm::vec3 targetTransformPosition{0.0f};
    glm::vec3 currentTargetTransformLocalPos{0.0f};
    glm::vec3 targetTransformLocalPosition{0.0f};
    float _rotationSensitivity = 10.0f;
    glm::quat _currentRotTransform{1.0f, 0.0f, 0.0f, 0.0f};

    bool _targetStarted = false;  // the lerping target begins at the body, then builds on itself
    bool _wasSteering = false;
};
