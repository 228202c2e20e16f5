/*
 * Defines the kinds of tutorial hint and the text names paired with them.
 */
#pragma once
#include <array>
#include <cstdint>

#include "engine/data/EnumNames.h"

enum class UiTutorialTypes : int32_t { DragToMove = 0, TapToMove = 1 };

template <>
struct engine::EnumNames<UiTutorialTypes> {
    static constexpr std::array names{"DragToMove", "TapToMove"};
};
