/*
 * Packs glyph images onto shelves, which are stacked from the bottom of a square texture, and
 * notes the range of rows that changed for the next upload.
 */
#include "platform/render/text/GlyphAtlas.h"

#include <algorithm>

#include "platform/render/text/Typeface.h"

namespace Zarn::Platform {

void GlyphAtlas::Reset(int side) {
    Edit() = {side, side, {}};
    m_coverage.assign(static_cast<std::size_t>(side) * side, 0);
    m_shelves.clear();
    m_changedRows = {0, side};
}

GlyphAtlas::Shelf* GlyphAtlas::ShelfFor(int width, int height) {
    // Few heights, so that glyphs of one size share their shelves.
    constexpr int kHeightStep = 8;
    // Rounds up to a multiple of 8: 21 becomes 24, and 24 stays.
    height = (height + kHeightStep - 1) / kHeightStep * kHeightStep;
    const int side = this->width();
    for (Shelf& shelf : m_shelves) {
        if (shelf.height == height && shelf.used + width <= side) return &shelf;
    }
    const int bottom = m_shelves.empty() ? kPadding : m_shelves.back().bottom + m_shelves.back().height;
    // Null when the space above the last shelf is too low, or the glyph too wide for even an empty
    // shelf.
    if (bottom + height > side || kPadding + width > side) return nullptr;
    return &m_shelves.emplace_back(bottom, height, kPadding);
}

std::optional<Rect> GlyphAtlas::Add(const GlyphImage& glyph) {
    Shelf* shelf = ShelfFor(glyph.width + kPadding, glyph.height + kPadding);
    if (!shelf) return std::nullopt;
    const int left = std::exchange(shelf->used, shelf->used + glyph.width + kPadding);
    const int top = shelf->bottom + glyph.height;
    // Image rows come top first, atlas rows bottom first. On a shelf at 4, a glyph 20 high has its
    // row 0 at 23 and its row 19 at 4.
    for (std::ptrdiff_t row = 0; row < glyph.height; ++row)
        std::copy_n(glyph.pixels + row * glyph.pitch, glyph.width,
                    m_coverage.begin() + (top - 1 - row) * width() + left);

    Edit();
    auto& [first, end] = m_changedRows;
    // Equal ends mean that nothing has changed yet; their 0 must not win as the minimum.
    first = first == end ? shelf->bottom : std::min(first, shelf->bottom);
    end = std::max(end, top);
    return Rect{static_cast<float>(left), static_cast<float>(shelf->bottom), static_cast<float>(glyph.width),
                static_cast<float>(glyph.height)};
}

}  // namespace Zarn::Platform
