#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/UiLayout.h"

namespace engine {

class Canvas;
class GameObject;

/// The enabled canvases of the world, and their order on screen.
class CanvasRegistry {
public:
    void Add(Canvas* canvas);
    void Remove(Canvas* canvas);
    bool empty() const { return _canvases.empty(); }

    /// Root canvases in drawing order: world-space first, then screen-space by sorting
    /// order, ties in hierarchy order.
    std::vector<Canvas*> RootsInDrawingOrder() const;
    /// The world-space root canvases, in no particular order.
    std::vector<Canvas*> WorldRoots() const;
    /// The screen-space root canvases in drawing order: the ones touches can land on.
    std::vector<Canvas*> ScreenRootsInDrawingOrder() const;
    /// Lays every root canvas out; `elements` (optional) receives every element in drawing order.
    void LayoutAll(std::vector<UiElement>* elements);
    /// The topmost raycast target of `elements` under a screen point, or null.
    static GameObject* HitTest(const std::vector<UiElement>& elements, glm::vec2 pixels);

private:
    std::vector<Canvas*> SortRoots() const;

    std::vector<Canvas*> _canvases;
    mutable std::vector<Canvas*> _order;
    mutable bool _orderKnown = false;
    mutable uint64_t _orderTree = 0;
    mutable uint64_t _orderStructure = 0;
};

}  // namespace engine
