#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

/// Space kept free inside a layout group's rect, in canvas units.
struct RectOffset {
    static void Describe(SchemaBuilder<RectOffset> schema);
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

/// Places its children in sibling order. Children that are inactive or marked for
/// destruction take no place. A placed child gets anchors at the group's top-left
/// corner, so its anchored position and size say where the group put it.
class LayoutGroup : public UiBehaviour {
public:
    static void Describe(SchemaBuilder<LayoutGroup> schema);
    const RectOffset& padding() const { return _padding; }
    void SetPadding(const RectOffset& padding) { _padding = padding; UiLayout::TreeChanged(); }
    TextAnchor childAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { _childAlignment = alignment; UiLayout::TreeChanged(); }

    /// Writes the children's places now; the layout pass calls it before laying them out.
    virtual void Arrange() = 0;

    void Awake() override { EnsureRectTransform(); }
    // A group switched on or off places its children differently at the next pass.
    void OnEnable() override { UiLayout::TreeChanged(); }
    void OnDisable() override { UiLayout::TreeChanged(); }
    LayoutGroup* AsLayoutGroup() override { return this; }

protected:
    LayoutGroup() = default;

    /// The children that take a place, in sibling order.
    std::vector<RectTransform*> PlacedChildren() const;
    /// The group's rect less its padding, in its own canvas units.
    glm::vec2 InnerSize() const;
    /// Puts `child` at `offset` from the padded top-left corner (x right, y down), sized `size`.
    void Place(RectTransform& child, glm::vec2 offset, glm::vec2 size) const;
    /// The size a child asks for in this group's rect.
    glm::vec2 ChildSize(const RectTransform& child) const;

    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

/// Rows (vertical) or columns (horizontal) one after another.
class LinearLayoutGroup : public LayoutGroup {
public:
    static void Describe(SchemaBuilder<LinearLayoutGroup> schema);
    float spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; UiLayout::TreeChanged(); }
    void Arrange() override;

protected:
    explicit LinearLayoutGroup(int axis) : _axis(axis) {}

    float _spacing = 0.0f;
    // Control: the group sets the children's sizes. Force expand: spare room is shared
    // out among the children along the axis (and fills the cross axis).
    bool _childControlWidth = false;
    bool _childControlHeight = false;
    bool _childForceExpandWidth = false;
    bool _childForceExpandHeight = false;
    bool _reverseArrangement = false;

private:
    int _axis;  // 0: horizontal, 1: vertical
};

}  // namespace engine
