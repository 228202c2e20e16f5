/*
 * Lays children out in equal cells. Arrange first settles the number of columns and rows from the
 * constraint or the free room, then aligns the block of cells within the inner rect, and finally
 * turns each child's index into a cell.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Schema.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// n cells need only n - 1 gaps, so one spacing is added to the room: 320 with cells of 100 and
// spacing 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from rounding down, and the result
// is at least 1.
int CellsThatFit(float room, float cell, float spacing) {
    const float step = cell + spacing;
    if (step <= 0.0f) return 1;
    return std::max(1, static_cast<int>(std::floor((room + spacing + 0.001f) / step)));
}
// Rounds up, so 7 children in 3 columns take 3 rows; `b` must be positive.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::Arrange() {
    const std::vector<RectTransform*> children = PlacedChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const glm::vec2 inner = InnerSize();
    const int count = std::max(1, _constraintCount);

    int columns = 1, rows = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        // Capped at the child count so that empty columns don't widen the block: 2 children with a
        // count of 5 are aligned as 2 columns.
        columns = std::min(count, n);
        rows = CeilDiv(n, columns);
    } else if (_constraint == Constraint::FixedRowCount) {
        rows = std::min(count, n);
        columns = CeilDiv(n, rows);
    } else if (_startAxis == Axis::Horizontal) {
        columns = std::min(CellsThatFit(inner.x, _cellSize.x, _spacing.x), n);
        rows = CeilDiv(n, columns);
    } else {
        rows = std::min(CellsThatFit(inner.y, _cellSize.y, _spacing.y), n);
        columns = CeilDiv(n, rows);
    }

    const glm::vec2 used{columns * _cellSize.x + (columns - 1) * _spacing.x, rows * _cellSize.y + (rows - 1) * _spacing.y};
    // The space left over is shared out by the alignment; it is negative when the cells need more
    // than the inner size.
    const glm::vec2 start = (inner - used) * AlignmentFromTop(_childAlignment);
    const bool fromRight = _startCorner == Corner::UpperRight || _startCorner == Corner::LowerRight;
    const bool fromBottom = _startCorner == Corner::LowerLeft || _startCorner == Corner::LowerRight;

    for (int i = 0; i < n; ++i) {
        // Index 4 lands at x 1, y 1 when filling rows of 3 columns, and at x 2, y 0 when filling
        // columns of 2 rows.
        int x = _startAxis == Axis::Horizontal ? i % columns : i / rows;
        int y = _startAxis == Axis::Horizontal ? i / columns : i % rows;
        // Mirroring the index makes an unfilled row start at the right edge: with 3 columns, 0
        // becomes 2.
        if (fromRight) x = columns - 1 - x;
        if (fromBottom) y = rows - 1 - y;
        const glm::vec2 offset = start + glm::vec2(x, y) * (_cellSize + _spacing);
        Place(*children[i], offset, _cellSize);
    }
}

template <> struct EnumNames<GridLayoutGroup::Corner> { static constexpr std::array names{"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"}; };
template <> struct EnumNames<GridLayoutGroup::Axis> { static constexpr std::array names{"Horizontal", "Vertical"}; };
template <> struct EnumNames<GridLayoutGroup::Constraint> { static constexpr std::array names{"Flexible", "FixedColumnCount", "FixedRowCount"}; };

void GridLayoutGroup::Describe(SchemaBuilder<GridLayoutGroup> schema) {
    LayoutGroup::Describe(schema.As<LayoutGroup>());
    schema.Field("cellSize", &GridLayoutGroup::_cellSize)
        .Field("spacing", &GridLayoutGroup::_spacing)
        .Field("startCorner", &GridLayoutGroup::_startCorner)
        .Field("startAxis", &GridLayoutGroup::_startAxis)
        .Field("constraint", &GridLayoutGroup::_constraint)
        .Field("constraintCount", &GridLayoutGroup::_constraintCount)
        .Check([](const GridLayoutGroup& g, LoadContext& ctx, const std::string& p) {
            // Flexible never reads the count, so any value passes there.
            if (g._constraint != GridLayoutGroup::Constraint::Flexible && g._constraintCount < 1)
                ctx.Error(p + "/constraintCount", "must be at least 1");
        });
}

}  // namespace engine
