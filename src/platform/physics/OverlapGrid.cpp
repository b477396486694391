/*
 * Sorts rectangles into square cells, hashed into buckets, and compares each only with those
 * entered before it in the same cell. FindPairs first sizes the cells to suit the rectangles, then
 * enters them one by one, and sets aside those that span too many cells. These are compared with
 * all rectangles at the end.
 */
#include "platform/physics/OverlapGrid.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "platform/base/maths/Maths.h"

namespace Zarn::Platform {
namespace {

constexpr int kMostCellsAcross = 8;
constexpr float kLeastCellSize = 1e-3f;
constexpr std::size_t kBucketsPerRectangle = 4;

bool Touch(const Rect& a, const Rect& b) {
    return a.x <= b.max().x && b.x <= a.max().x && a.y <= b.max().y && b.y <= a.max().y;
}

}  // namespace

const std::vector<OverlapGrid::Pair>& OverlapGrid::FindPairs(std::span<const Rect> bounds) {
    m_pairs.clear();
    m_entries.clear();
    m_large.clear();
    if (bounds.empty()) return m_pairs;
    m_buckets.assign(std::bit_ceil(kBucketsPerRectangle * bounds.size()), kNone);
    ChooseCellSize(bounds);

    for (std::uint32_t index = 0; index < bounds.size(); ++index) {
        const auto [left, bottom] = CellOf(bounds[index].min());
        const auto [right, top] = CellOf(bounds[index].max());
        // A difference of 7 is 8 cells, the most that is entered, so one rectangle makes at most
        // 64 entries.
        if (std::max(right - left, top - bottom) >= kMostCellsAcross) {
            m_large.push_back(index);
            continue;
        }
        for (int x = left; x <= right; ++x) {
            for (int y = bottom; y <= top; ++y) Enter({x, y}, index, bounds);
        }
    }
    PairLargeOnes(bounds);
    return m_pairs;
}

void OverlapGrid::ChooseCellSize(std::span<const Rect> bounds) {
    m_sizes.clear();
    for (const Rect& rect : bounds) m_sizes.push_back(std::max({kLeastCellSize, rect.width, rect.height}));
    const auto median = m_sizes.begin() + std::ssize(m_sizes) / 2;
    std::ranges::nth_element(m_sizes, median);
    // At least half of the rectangles then reach over no more than two cells each way. Sides of 1,
    // 2, 3 and 100 give the median 3 and cells of 6, however long the 100 grows.
    m_cellSize = 2 * *median;
}

OverlapGrid::Cell OverlapGrid::CellOf(Vector2 point) const {
    // Far from the limits of an int, so that cells can be counted and subtracted.
    constexpr int kFarthest = 1 << 29;
    const auto along = [&](float place) {
        return std::clamp(Maths::FloorToInt(place / m_cellSize), -kFarthest, kFarthest);
    };
    return {along(point.x), along(point.y)};
}

// With cells of size 2, the spans 0 to 3 and 1 to 5 share the cells 0 and 1, but their overlap
// starts at 1, so only cell 0 reports the pair. Both rectangles cover that corner, so both are
// entered in its cell.
void OverlapGrid::Enter(Cell cell, std::uint32_t index, std::span<const Rect> bounds) {
    const std::uint32_t hash =
        static_cast<std::uint32_t>(cell.first) * 0x9E3779B1u + static_cast<std::uint32_t>(cell.second);
    // The mask stands for a modulo because the bucket count is a power of two. Different cells can
    // share a bucket, hence the comparison of cells below.
    std::uint32_t& newest = m_buckets[hash & (m_buckets.size() - 1)];
    const Rect& own = bounds[index];
    for (std::uint32_t at = newest; at != kNone; at = m_entries[at].previous) {
        const Rect& other = bounds[m_entries[at].index];
        if (m_entries[at].cell != cell || !Touch(own, other)) continue;
        // Two may share several cells; the one with their overlap's bottom left corner reports them.
        if (CellOf({std::max(own.x, other.x), std::max(own.y, other.y)}) == cell)
            m_pairs.emplace_back(m_entries[at].index, index);
    }
    // The size before the push is the new entry's own position; the entry itself keeps the former
    // newest.
    m_entries.push_back({cell, index, std::exchange(newest, m_entries.size())});
}

void OverlapGrid::PairLargeOnes(std::span<const Rect> bounds) {
    for (const std::uint32_t large : m_large) {
        for (std::uint32_t other = 0; other < bounds.size(); ++other) {
            // Of two large ones only the lower index reports the pair, which also keeps a
            // rectangle from pairing with itself. The search needs m_large sorted.
            if (Touch(bounds[large], bounds[other]) && (other > large || !std::ranges::binary_search(m_large, other)))
                m_pairs.emplace_back(large, other);
        }
    }
}

}  // namespace Zarn::Platform
