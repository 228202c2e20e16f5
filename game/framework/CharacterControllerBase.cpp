/*
 * Holds what the character controllers share: the manager references, the optional pull of
 * joystick input and the schema fields that subclasses extend by calling this Describe from their
 * own.
 */
#include "game/framework/CharacterControllerBase.h"

#include "engine/data/Schema.h"
#include "game/framework/InputManager.h"
#include "game/framework/MovementSystemManager.h"
#include "game/framework/RotationSystemManager.h"

namespace Zanthe::AbstractSystem {

// Null is accepted for either one: the joystick controller's steps return early when their manager
// is missing.
void CharacterControllerBase::SetManagers(MovementSystemManager* movement, RotationSystemManager* rotation) {
    _movementSystemManager = movement;
    _rotationSystemManager = rotation;
}

void CharacterControllerBase::ReadInput() {
    // With the flag on, each call overwrites the vector, so a value from SetInputVector lasts only
    // until the next read.
    if (_inputFromInputManager) _inputVector = InputManager::DeltaVector();
}

void CharacterControllerBase::Describe(engine::SchemaBuilder<CharacterControllerBase> schema) {
    schema.Field("_movementSystemManager", &CharacterControllerBase::_movementSystemManager)
        .Field("_rotationSystemManager", &CharacterControllerBase::_rotationSystemManager)
        .Field("_characterControlType", &CharacterControllerBase::_characterControlType)
        .Field("_characterControlSpaceType", &CharacterControllerBase::_characterControlSpaceType)
        .Field("_inputVector", &CharacterControllerBase::_inputVector)
        .Field("_canMove", &CharacterControllerBase::_canMove)
        .Field("_canRotate", &CharacterControllerBase::_canRotate)
        .Field("_inputFromInputManager", &CharacterControllerBase::_inputFromInputManager);
}

}  // namespace Zanthe::AbstractSystem
