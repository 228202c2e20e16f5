#pragma once
#include <algorithm>

#include <glm/glm.hpp>

namespace engine {

/// An axis-aligned rectangle, y up. In screen pixels or in canvas units, as its owner says.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    /// The point at normalised coordinates (0,0 bottom-left, 1,1 top-right).
    glm::vec2 PointAt(glm::vec2 normalized) const { return min + normalized * size(); }
};

/// Where an element sits on screen: its rect in its own canvas units around its pivot,
/// and how those units map to pixels (rotation is not part of UI layout).
struct UiFrame {
    UiRect local;
    glm::vec2 origin{0.0f};  // pixels of the local point (0,0), the pivot
    glm::vec2 scale{1.0f};   // pixels per canvas unit, per axis

    glm::vec2 ToScreen(glm::vec2 localPoint) const { return origin + scale * localPoint; }
    UiRect ScreenRect() const {
        glm::vec2 a = ToScreen(local.min), b = ToScreen(local.max);
        return {glm::min(a, b), glm::max(a, b)};
    }
};

}  // namespace engine
