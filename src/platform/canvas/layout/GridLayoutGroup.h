#pragma once

#include "platform/canvas/layout/LayoutGroup.h"

namespace Zarn::Platform {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

/// Gives the children one size and places them in rows and columns.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize() const { return m_cellSize; }
    void set_cellSize(Vector2 size) { Change(m_cellSize, size); }
    Vector2 spacing() const { return m_spacing; }
    void set_spacing(Vector2 spacing) { Change(m_spacing, spacing); }
    GridCorner startCorner() const { return m_startCorner; }
    void set_startCorner(GridCorner corner) { Change(m_startCorner, corner); }
    /// The direction in which consecutive cells follow one another.
    GridAxis startAxis() const { return m_startAxis; }
    void set_startAxis(GridAxis axis) { Change(m_startAxis, axis); }
    GridConstraint constraint() const { return m_constraint; }
    void set_constraint(GridConstraint constraint) { Change(m_constraint, constraint); }
    /// At least 1.
    int constraintCount() const { return m_constraintCount; }
    void set_constraintCount(int count) { Change(m_constraintCount, std::max(1, count)); }

    LayoutSize Measure(int axis) const override;
    void Arrange(int axis) override;
    bool SizesChildren(int /*axis*/) const override { return true; }

    static void Describe(TypeBuilder<GridLayoutGroup>& type);

protected:
    /// How a number of cells falls into the rectangle as it is now.
    struct Grid {
        int perLine;                ///< Cells along the start axis before the next line begins; at least 1.
        int lines;                  ///< Lines that the cells need.
        std::array<int, 2> filled;  ///< Columns and rows in use.
        Vector2 start;
    };

    Grid GridFor(int cellCount) const;
    /// Of the cell's upper left corner from the group's, rightwards and downwards.
    Vector2 CellOffset(const Grid& grid, int index) const;
    /// The width of so many columns, or the height of so many rows.
    float Extent(int axis, int cells) const;

private:
    int Capacity(int axis, int cellCount) const;

    Vector2 m_cellSize{100, 100};
    Vector2 m_spacing;
    GridCorner m_startCorner = GridCorner::UpperLeft;
    GridAxis m_startAxis = GridAxis::Horizontal;
    GridConstraint m_constraint = GridConstraint::Flexible;
    int m_constraintCount = 2;
};

}  // namespace Zarn::Platform
