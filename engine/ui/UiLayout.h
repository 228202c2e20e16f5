#pragma once
#include <cstdint>
#include <vector>

#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class GameObject;
class LayoutGroup;
class RectTransform;
class Transform;

/// One element met by a canvas pass, in drawing order.
struct UiElement {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;  // the root canvas it belongs to
    bool visible = true;       // its canvases are enabled (and a world canvas is on screen)
    bool raycastable = true;   // touches may land on it (world-space labels never take touches)
};

/// The layout pass: each element is placed in its parent's rect, a layout group places
/// its children first, then the children follow in sibling order. Inactive objects
/// and objects marked for destruction are skipped.
class UiLayout {
public:
    struct Pass {
        std::vector<UiElement>* collect = nullptr;  // null: layout only
        std::vector<const Transform*>* read = nullptr;  // null: not kept; else every transform placed from
        Canvas* canvas = nullptr;
        bool visible = true;
        bool raycastable = true;
    };

    /// Lays out a root canvas's object, whose frame the canvas computed.
    static void LayoutRoot(GameObject& root, RectTransform& rootRect, const UiFrame& frame, Pass pass);
    /// Lays one element and its subtree out again against its parent's last layout;
    /// false when it is not (yet) under a laid-out rect.
    static bool RefreshElement(RectTransform& rect);

    /// Changes whenever something the passes read, beyond transforms and the scene's
    /// structure, may have changed: rects, canvases and layout groups coming and going or
    /// set anew. Together with those two it tells whether a laid-out tree is still current.
    static uint64_t treeVersion() { return _treeVersion; }
    static void TreeChanged() { ++_treeVersion; }
    /// A rect's own fields were set: only the canvas it lies under need lay out again (the
    /// offscreen markers move theirs every frame, which must not lay out every label).
    static void RectChanged(RectTransform& rect);

private:
    struct Parts;
    static void LayoutObject(GameObject& object, const UiFrame& parent, Pass pass);
    static void LayoutChildren(GameObject& object, LayoutGroup* group, const UiFrame& frame, Pass pass);
    /// The hooks of an element whose children are laid out.
    static void Finish(const Parts& parts);

    static inline uint64_t _treeVersion = 0;
};

}  // namespace engine
