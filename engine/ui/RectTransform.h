#pragma once
#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

/// The rect of a UI element, next to its Transform: anchors in the parent's rect, a
/// pivot, a size. Layout writes the Transform's local position to the pivot, so on a
/// screen-space canvas transform().position() is the pivot's screen pixel. A Transform
/// moved by other code (a tween, a coin flight) is taken over as the new anchored
/// position at the next layout, so both ways of placing an element agree.
class RectTransform final : public Component {
public:
    static void Describe(SchemaBuilder<RectTransform> schema);
    /// The engine reads one per object; data may not add a second.
    static constexpr bool kOnePerObject = true;
    RectTransform() = default;

    glm::vec2 anchorMin() const { return _anchorMin; }
    glm::vec2 anchorMax() const { return _anchorMax; }
    glm::vec2 pivot() const { return _pivot; }
    /// The pivot's offset from the anchors' reference point, in canvas units.
    glm::vec2 anchoredPosition() const { return _anchoredPosition; }
    /// Size beyond the span of the anchors, in canvas units.
    glm::vec2 sizeDelta() const { return _sizeDelta; }

    // Each setter lays this element and its children out again at once.
    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    void SetSizeWithCurrentAnchors(glm::vec2 size);

    /// The rect around the pivot in canvas units, as of the last layout.
    UiRect rect() const { return _frame.local; }
    /// The rect in screen pixels, as of the last layout.
    UiRect screenRect() const { return _frame.ScreenRect(); }
    glm::vec2 screenPivot() const { return _frame.origin; }
    /// Screen pixels per canvas unit (the canvas scale times every local scale above).
    glm::vec2 screenScale() const { return _frame.scale; }
    const UiFrame& frame() const { return _frame; }
    bool ContainsScreenPoint(glm::vec2 pixels) const { return screenRect().Contains(pixels); }
    /// False until a canvas above it laid it out.
    bool hasLayout() const { return _laidOut; }

    /// Lays this element and its children out now against the parent's last layout
    /// (its canvas lays out again at its LateUpdate, as anything under it changed).
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class UiLayout;
    friend class Canvas;
    friend class LayoutGroup;
    friend class UiBehaviour;

    /// Places the element in `parent`'s frame and writes the Transform.
    void ApplyLayout(const UiFrame& parent);

    glm::vec2 _anchorMin{0.5f};
    glm::vec2 _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _anchoredPosition{0.0f};
    glm::vec2 _sizeDelta{100.0f};

    UiFrame _frame;
    bool _laidOut = false;
    bool _wroteTransform = false;
    bool _adoptTransform = false;  // added in code next to an already placed Transform
    glm::vec2 _writtenLocal{0.0f};
};

}  // namespace engine
