#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/maths/Rect.h"

namespace Zarn::Platform {

/// Finds the rectangles that touch one another without comparing each with all. It keeps its memory between uses.
class OverlapGrid {
public:
    using Pair = std::pair<std::uint32_t, std::uint32_t>;

    /// Each pair of positions once, in no particular order. The result lasts until the next call.
    const std::vector<Pair>& FindPairs(std::span<const Rect> bounds);

private:
    using Cell = std::pair<int, int>;
    static constexpr std::uint32_t kNone = ~0u;

    /// One rectangle in one cell.
    struct Entry {
        Cell cell;
        std::uint32_t index;
        std::uint32_t previous;  ///< In the same bucket.
    };

    void ChooseCellSize(std::span<const Rect> bounds);
    Cell CellOf(Vector2 point) const;
    /// Pairs it with those that are in the cell already.
    void Enter(Cell cell, std::uint32_t index, std::span<const Rect> bounds);
    void PairLargeOnes(std::span<const Rect> bounds);

    float m_cellSize = 1;
    std::vector<float> m_sizes;
    std::vector<std::uint32_t> m_buckets;  ///< The newest entry of each, by the hash of a cell.
    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_large;  ///< Those that span too many cells, in rising order.
    std::vector<Pair> m_pairs;
};

}  // namespace Zarn::Platform
