#pragma once
#include <array>

#include "engine/data/EnumNames.h"

/// What a character controller moves: the rigid body or the transform.
enum class CharacterControlType : int { Rigidbody = 0, Transform = 1 };
/// Whether a transform-controlled character moves in world or parent space.
enum class CharacterControlSpaceType : int { World = 0, Local = 1 };
/// How a rigid-body-controlled character moves.
enum class CharacterControlRigidbodyMovementType : int {
    RigidbodyVelocityAccordingToInputVector = 0,
    RigidbodyMovementWithMovePosition = 1,
    RigidbodyMovementWithLerpingRigidbodyPosition = 2,
};

template <>
struct engine::EnumNames<CharacterControlType> {
    static constexpr std::array names{"Rigidbody", "Transform"};
};
template <>
struct engine::EnumNames<CharacterControlSpaceType> {
    static constexpr std::array names{"World", "Local"};
};
template <>
struct engine::EnumNames<CharacterControlRigidbodyMovementType> {
    static constexpr std::array names{"RigidbodyVelocityAccordingToInputVector", "RigidbodyMovementWithMovePosition",
                                      "RigidbodyMovementWithLerpingRigidbodyPosition"};
};
