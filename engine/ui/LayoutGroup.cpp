/*
 * Gives the children of a layout group their places by writing anchors, size and anchored position
 * into each child's RectTransform. Arrange, run before the children are laid out, gathers the
 * children that count, measures them with ChildSize, shares out the spare room and hands each
 * result to Place. Offsets here run right and down from the padded top-left corner, and Place
 * alone turns them into the upward y of the rects. One Arrange serves rows and columns, with the
 * axis number as index into the vectors.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::PlacedChildren() const {
    std::vector<RectTransform*> placed;
    for (Transform* child : transform().children()) {
        GameObject& object = child->gameObject();
        // The child's own active flag is tested, not the hierarchy's, so children keep their
        // places while a parent is inactive.
        if (object.IsMarkedForDestroy() || !object.activeSelf()) continue;
        if (auto* rect = object.GetComponent<RectTransform>()) placed.push_back(rect);
    }
    return placed;
}

glm::vec2 LayoutGroup::InnerSize() const {
    const RectTransform* own = rectTransform();
    const glm::vec2 size = own ? own->rect().size() : glm::vec2(0.0f);
    return {size.x - _padding.left - _padding.right, size.y - _padding.top - _padding.bottom};
}

void LayoutGroup::Place(RectTransform& child, glm::vec2 offset, glm::vec2 size) const {
    const glm::vec2 pivot = child.pivot();
    const glm::vec2 fromCorner = offset + glm::vec2(_padding.left, _padding.top);
    child._anchorMin = child._anchorMax = {0.0f, 1.0f};
    child._sizeDelta = size;
    // Anchored position names the pivot, so the pivot's share of the size is added, and y is
    // negated because it runs up from the top anchor. With no padding, offset (10, 20), size (100,
    // 40) and a centred pivot give (60, -40).
    child._anchoredPosition = {fromCorner.x + pivot.x * size.x, -(fromCorner.y + (1.0f - pivot.y) * size.y)};
    // The layout pass writes the Transform next; what the group says wins over any move.
    child._writtenLocal = glm::vec2(child.transform().localPosition());
    // Left true, this would make ApplyLayout replace the position just written with one worked out
    // from the Transform.
    child._adoptTransform = false;
}

glm::vec2 LayoutGroup::ChildSize(const RectTransform& child) const {
    // From the child's own fields: a child added this frame has no layout yet.
    const RectTransform* own = rectTransform();
    const glm::vec2 size = own ? own->rect().size() : glm::vec2(0.0f);
    // After Place both anchors are equal, so the span is zero and the next pass reads back the
    // size written there.
    return (child._anchorMax - child._anchorMin) * size + child._sizeDelta;
}

void LinearLayoutGroup::Arrange() {
    std::vector<RectTransform*> children = PlacedChildren();
    if (children.empty()) return;
    if (_reverseArrangement) std::reverse(children.begin(), children.end());

    const int along = _axis;
    const int cross = 1 - _axis;
    const glm::vec2 inner = InnerSize();
    const glm::vec2 align = AlignmentFromTop(_childAlignment);
    const bool control[2] = {_childControlWidth, _childControlHeight};
    const bool expand[2] = {_childForceExpandWidth, _childForceExpandHeight};

    float used = _spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* c : children) used += ChildSize(*c)[along];
    // Two children 100 long with spacing 20 use 220 of an inner 300, leaving 80. Expanding, each
    // slot is 140 and the slots start at 0 and 160; otherwise an align factor of 0.5 starts the
    // first at 40. Children that do not fit start at 0 and run past the far edge.
    const float spare = inner[along] - used;
    // Spare room goes to the children when they expand, else to the alignment offset.
    const float share = expand[along] && spare > 0.0f ? spare / static_cast<float>(children.size()) : 0.0f;
    float position = share > 0.0f || spare <= 0.0f ? 0.0f : spare * align[along];

    for (RectTransform* c : children) {
        const glm::vec2 own = ChildSize(*c);
        const float slot = own[along] + share;
        glm::vec2 size = own;
        glm::vec2 offset{0.0f};
        if (control[along]) size[along] = slot;
        // A child whose size is not controlled keeps it and is aligned within its larger slot.
        offset[along] = position + (slot - size[along]) * align[along];
        if (control[cross] && expand[cross]) size[cross] = inner[cross];
        offset[cross] = (inner[cross] - size[cross]) * align[cross];
        Place(*c, offset, size);
        position += slot + _spacing;
    }
}

void RectOffset::Describe(SchemaBuilder<RectOffset> schema) {
    schema.Field("left", &RectOffset::left).Field("right", &RectOffset::right).Field("top", &RectOffset::top).Field("bottom", &RectOffset::bottom);
}

void LayoutGroup::Describe(SchemaBuilder<LayoutGroup> schema) {
    schema.Field("padding", &LayoutGroup::_padding).Field("childAlignment", &LayoutGroup::_childAlignment);
}

void LinearLayoutGroup::Describe(SchemaBuilder<LinearLayoutGroup> schema) {
    LayoutGroup::Describe(schema.As<LayoutGroup>());
    schema.Field("spacing", &LinearLayoutGroup::_spacing)
        .Field("childControlWidth", &LinearLayoutGroup::_childControlWidth)
        .Field("childControlHeight", &LinearLayoutGroup::_childControlHeight)
        .Field("childForceExpandWidth", &LinearLayoutGroup::_childForceExpandWidth)
        .Field("childForceExpandHeight", &LinearLayoutGroup::_childForceExpandHeight)
        .Field("reverseArrangement", &LinearLayoutGroup::_reverseArrangement);
}

}  // namespace engine
