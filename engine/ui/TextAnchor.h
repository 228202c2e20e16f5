#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/data/EnumNames.h"

namespace engine {

/// Alignment of text and of a layout group's children, named as the editor names them.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array names{"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                      "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
};

/// x: 0 left, 0.5 centre, 1 right. y: 0 upper, 0.5 middle, 1 lower (measured downwards,
/// as rows are stacked).
inline glm::vec2 AlignmentFromTop(TextAnchor anchor) {
    int i = static_cast<int>(anchor);
    return {0.5f * static_cast<float>(i % 3), 0.5f * static_cast<float>(i / 3)};
}

}  // namespace engine
