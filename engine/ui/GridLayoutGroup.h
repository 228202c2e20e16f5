#pragma once
#include "engine/data/Describe.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Children in cells of one size, filling rows (or columns) from a start corner.
class GridLayoutGroup final : public LayoutGroup {
public:
    static void Describe(SchemaBuilder<GridLayoutGroup> schema);
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;

    glm::vec2 cellSize() const { return _cellSize; }
    void SetCellSize(glm::vec2 size) { _cellSize = size; UiLayout::TreeChanged(); }
    glm::vec2 spacing() const { return _spacing; }
    void SetSpacing(glm::vec2 spacing) { _spacing = spacing; UiLayout::TreeChanged(); }
    void SetStartCorner(Corner corner) { _startCorner = corner; UiLayout::TreeChanged(); }
    void SetStartAxis(Axis axis) { _startAxis = axis; UiLayout::TreeChanged(); }
    /// Flexible fits as many cells per row (or column) as the rect holds.
    void SetConstraint(Constraint constraint, int count = 1) {
        _constraint = constraint;
        _constraintCount = count;
        UiLayout::TreeChanged();
    }

    void Arrange() override;

private:
    glm::vec2 _cellSize{100.0f};
    glm::vec2 _spacing{0.0f};
    Corner _startCorner = Corner::UpperLeft;
    Axis _startAxis = Axis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace engine
