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
    struct Entry {
        std::pair<int, int> cell;
        std::uint32_t index;
    };

    void ChooseCellSize(std::span<const Rect> bounds);
    std::pair<int, int> CellOf(Vector2 point) const;
    void Enter(std::span<const Rect> bounds);

    float m_cellSize = 1;
    std::vector<float> m_sizes;
    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_large;  ///< Those that span too many cells, in rising order.
    std::vector<Pair> m_pairs;
};

}  // namespace Zarn::Platform
