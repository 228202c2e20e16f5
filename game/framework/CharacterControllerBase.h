#pragma once
#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/framework/CharacterControlTypes.h"

namespace engine {
struct Finger;
}

namespace Zanthe::AbstractSystem {

class MovementSystemManager;
class RotationSystemManager;

/// Base of a character controller that moves and turns the targets of a movement and a
/// rotation manager by its input vector (x sideways, y forward). Nothing here writes the
/// input: an owner sets it, or `_inputFromInputManager` makes the controller read the
/// game's joystick (InputManager::DeltaVector) before each step.
class CharacterControllerBase : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<CharacterControllerBase> schema);

    glm::vec2 InputVector() const { return _inputVector; }
    void SetInputVector(glm::vec2 input) { _inputVector = input; }
    ::CharacterControlType CharacterControlType() const { return _characterControlType; }
    ::CharacterControlSpaceType CharacterControlSpaceType() const { return _characterControlSpaceType; }
    bool CanMove() const { return _canMove; }
    bool CanRotate() const { return _canRotate; }
    void SetCanMove(bool value) { _canMove = value; }
    void SetCanRotate(bool value) { _canRotate = value; }
    void SetManagers(MovementSystemManager* movement, RotationSystemManager* rotation);

    /// The finger is not read: the step uses the input vector.
    virtual void OnCharacterMovement(const engine::Finger& finger) = 0;
    virtual void OnCharacterRotation(const engine::Finger& finger) = 0;

protected:
    /// Copies the joystick into the input vector when the designer asked for it.
    void ReadInput();

    engine::Ref<MovementSystemManager> _movementSystemManager;
    engine::Ref<RotationSystemManager> _rotationSystemManager;
    ::CharacterControlType _characterControlType = ::CharacterControlType::Rigidbody;
    ::CharacterControlSpaceType _characterControlSpaceType = ::CharacterControlSpaceType::World;
    glm::vec2 _inputVector{0.0f};
    bool _canMove = false;
    bool _canRotate = false;
    bool _inputFromInputManager = false;
};

}  // namespace Zanthe::AbstractSystem
