#include "platform/canvas/layout/GridLayoutGroup.h"

#include "platform/base/maths/Maths.h"
#include "platform/reflect/TypeBuilder.h"

namespace Zarn::Platform {
namespace {

/// Lets a cell that fits but for a rounding error count as fitting.
constexpr float kFitSlack = 0.001f;

int DivideUp(int count, int perLine) {
    return count / perLine + (count % perLine != 0 ? 1 : 0);
}

}  // namespace

int GridLayoutGroup::Capacity(int axis, int cellCount) const {
    if (m_constraint != GridConstraint::Flexible) {
        const int fixedAxis = m_constraint == GridConstraint::FixedColumnCount ? 0 : 1;
        return axis == fixedAxis ? m_constraintCount : std::max(1, DivideUp(cellCount, m_constraintCount));
    }
    const float step = m_cellSize[axis] + m_spacing[axis];
    if (step <= 0) return std::numeric_limits<int>::max();
    const float room = rectNode()->rect().size()[axis] - padding().Total(axis) + m_spacing[axis];
    return std::max(1, Maths::FloorToInt((room + kFitSlack) / step));
}

float GridLayoutGroup::Extent(int axis, int cells) const {
    return (m_cellSize[axis] + m_spacing[axis]) * static_cast<float>(cells) - m_spacing[axis];
}

GridLayoutGroup::Grid GridLayoutGroup::GridFor(int cellCount) const {
    const int along = m_startAxis == GridAxis::Horizontal ? 0 : 1;
    Grid grid{};
    grid.perLine = Capacity(along, cellCount);
    grid.lines = DivideUp(cellCount, grid.perLine);
    grid.filled[along] = std::min(grid.perLine, cellCount);
    grid.filled[1 - along] = std::min(Capacity(1 - along, cellCount), grid.lines);
    grid.start = {StartOffset(0, Extent(0, grid.filled[0])), StartOffset(1, Extent(1, grid.filled[1]))};
    return grid;
}

Vector2 GridLayoutGroup::CellOffset(const Grid& grid, int index) const {
    int column = index % grid.perLine;
    int row = index / grid.perLine;
    if (m_startAxis != GridAxis::Horizontal) std::swap(column, row);
    if (m_startCorner == GridCorner::UpperRight || m_startCorner == GridCorner::LowerRight)
        column = grid.filled[0] - 1 - column;
    if (m_startCorner == GridCorner::LowerLeft || m_startCorner == GridCorner::LowerRight)
        row = grid.filled[1] - 1 - row;
    return grid.start + Vector2::Scale(m_cellSize + m_spacing, {static_cast<float>(column), static_cast<float>(row)});
}

LayoutSize GridLayoutGroup::Measure(int axis) const {
    const int count = static_cast<int>(LayoutChildren().size());
    const auto sizeOf = [&](int cells) { return padding().Total(axis) + (count > 0 ? Extent(axis, cells) : 0); };
    if (m_constraint != GridConstraint::Flexible) {
        const float size = sizeOf(Capacity(axis, count));
        return {size, size};
    }
    // A grid that is free to choose would like to be square, and is as high as its width makes it.
    if (axis == 0) return {sizeOf(1), sizeOf(Maths::CeilToInt(std::sqrt(count)))};
    const float height = sizeOf(DivideUp(count, Capacity(0, count)));
    return {height, height};
}

void GridLayoutGroup::Arrange(int axis) {
    const std::vector<Ref<RectNode>> children = LayoutChildren();
    const Grid grid = GridFor(static_cast<int>(children.size()));
    int index = 0;
    for (const Ref<RectNode>& child : children) {
        const Vector2 offset = CellOffset(grid, index++);
        // A cell's column may depend on the height, so the vertical pass sets both.
        for (int placed = 0; placed <= axis && child; ++placed)
            Place(*child, placed, offset[placed], m_cellSize[placed]);
    }
}

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& type) {
    type.Base<LayoutGroup>()
        .Property("cellSize", &GridLayoutGroup::cellSize, &GridLayoutGroup::set_cellSize)
        .Property("spacing", &GridLayoutGroup::spacing, &GridLayoutGroup::set_spacing)
        .Property("startCorner", &GridLayoutGroup::startCorner, &GridLayoutGroup::set_startCorner)
        .Property("startAxis", &GridLayoutGroup::startAxis, &GridLayoutGroup::set_startAxis)
        .Property("constraint", &GridLayoutGroup::constraint, &GridLayoutGroup::set_constraint)
        .Property("constraintCount", &GridLayoutGroup::constraintCount, &GridLayoutGroup::set_constraintCount);
}

}  // namespace Zarn::Platform
