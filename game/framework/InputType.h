#pragma once
#include <array>

#include "engine/data/EnumNames.h"

/// How touches become the movement vector.
enum class InputType : int {
    Drag = 0,
    StaticJoystick = 1,
    DynamicJoystick = 2,
};

/// Data may name the mode or give its number.
template <>
struct engine::EnumNames<InputType> {
    static constexpr std::array names{"Drag", "StaticJoystick", "DynamicJoystick"};
};
