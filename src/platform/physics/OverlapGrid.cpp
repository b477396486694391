#include "platform/physics/OverlapGrid.h"

#include <algorithm>

#include "platform/base/maths/Maths.h"

namespace Zarn::Platform {
namespace {

constexpr int kMostCellsAcross = 8;
constexpr float kLeastCellSize = 1e-3f;

bool Touch(const Rect& a, const Rect& b) {
    return a.x <= b.max().x && b.x <= a.max().x && a.y <= b.max().y && b.y <= a.max().y;
}

}  // namespace

const std::vector<OverlapGrid::Pair>& OverlapGrid::FindPairs(std::span<const Rect> bounds) {
    m_pairs.clear();
    if (bounds.empty()) return m_pairs;
    ChooseCellSize(bounds);
    Enter(bounds);

    for (auto first = m_entries.begin(); first != m_entries.end(); ++first) {
        for (auto second = first + 1; second != m_entries.end() && second->cell == first->cell; ++second) {
            const Rect& a = bounds[first->index];
            const Rect& b = bounds[second->index];
            // Two may share several cells; the one with their overlap's bottom left corner reports them.
            if (Touch(a, b) && CellOf({std::max(a.x, b.x), std::max(a.y, b.y)}) == first->cell)
                m_pairs.emplace_back(first->index, second->index);
        }
    }
    for (const std::uint32_t large : m_large) {
        for (std::uint32_t other = 0; other < bounds.size(); ++other) {
            if (Touch(bounds[large], bounds[other]) && (other > large || !std::ranges::binary_search(m_large, other)))
                m_pairs.emplace_back(large, other);
        }
    }
    return m_pairs;
}

void OverlapGrid::ChooseCellSize(std::span<const Rect> bounds) {
    m_sizes.clear();
    for (const Rect& rect : bounds) m_sizes.push_back(std::max({kLeastCellSize, rect.width, rect.height}));
    const auto median = m_sizes.begin() + std::ssize(m_sizes) / 2;
    std::ranges::nth_element(m_sizes, median);
    m_cellSize = 3 * *median;
}

std::pair<int, int> OverlapGrid::CellOf(Vector2 point) const {
    // Far from the limits of an int, so that cells can be counted and subtracted.
    constexpr int kFarthest = 1 << 29;
    const auto along = [&](float place) {
        return std::clamp(Maths::FloorToInt(place / m_cellSize), -kFarthest, kFarthest);
    };
    return {along(point.x), along(point.y)};
}

void OverlapGrid::Enter(std::span<const Rect> bounds) {
    m_entries.clear();
    m_large.clear();
    for (std::uint32_t index = 0; index < bounds.size(); ++index) {
        const auto [left, bottom] = CellOf(bounds[index].min());
        const auto [right, top] = CellOf(bounds[index].max());
        if (std::max(right - left, top - bottom) >= kMostCellsAcross) {
            m_large.push_back(index);
            continue;
        }
        for (int x = left; x <= right; ++x) {
            for (int y = bottom; y <= top; ++y) m_entries.push_back({{x, y}, index});
        }
    }
    std::ranges::sort(m_entries, {},
                      [](const Entry& entry) { return entry.cell.first * (1LL << 31) + entry.cell.second; });
}

}  // namespace Zarn::Platform
