#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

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
    /// One object a pass placed, in the pass's order, with what its place on screen was
    /// made of: a world-space label carried along by its camera or anchor is placed again
    /// from these alone.
    struct Node {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;  // null: a plain container
        uint32_t parent = 0;            // the root is its own
        uint32_t end = 0;               // one past the last node of its subtree
        glm::vec2 offset{0.0f};         // pixels from its parent's origin to its own
    };

    struct Pass {
        std::vector<UiElement>* collect = nullptr;  // null: layout only
        std::vector<const Transform*>* read = nullptr;  // null: not kept; else every transform placed from
        std::vector<Node>* nodes = nullptr;             // null: not kept as nodes
        uint32_t parentNode = 0;
        Canvas* canvas = nullptr;
        bool visible = true;
        bool raycastable = true;
    };

    /// Lays out a root canvas's object, whose frame the canvas computed.
    static void LayoutRoot(GameObject& root, RectTransform& rootRect, const UiFrame& frame, Pass pass);
    /// Places the nodes of an earlier pass again with the root's origin at `rootOrigin`, and
    /// runs their hooks as that pass did: for a tree nothing in which has changed but where
    /// its root is drawn.
    static void MoveRoot(std::vector<Node>& nodes, glm::vec2 rootOrigin);
    /// The root canvas above `rect` (the topmost canvas on its way up), or null.
    static Canvas* RootCanvasOf(const RectTransform& rect);
    /// RefreshElement for an element placed on its own (not a root canvas, not under a
    /// layout group, under a laid-out rect); false, doing nothing, for any other.
    static bool RefreshElementAlone(RectTransform& rect);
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
    static void RectChanged(RectTransform& rect) { RectChanged(RootCanvasOf(rect)); }
    static void RectChanged(Canvas* root);

private:
    struct Parts;
    static void LayoutObject(GameObject& object, const UiFrame& parent, Pass pass);
    static void LayoutChildren(GameObject& object, LayoutGroup* group, const UiFrame& frame, Pass pass);
    /// The hooks of an element whose children are laid out.
    static void Finish(const Parts& parts);
    static uint32_t MoveNode(std::vector<Node>& nodes, uint32_t index, glm::vec2 parentOrigin);

    static inline uint64_t _treeVersion = 0;
};

}  // namespace engine
