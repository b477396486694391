#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "platform/assets/Texture.h"
#include "platform/base/maths/Rect.h"

namespace Zarn::Platform {

struct GlyphImage;

/// A font's square texture, of one byte per pixel. Glyphs stand on shelves, with blank pixels between them.
class GlyphAtlas : public Texture {
public:
    static constexpr int kFirstSide = 1024;
    static constexpr int kLargestSide = 4096;
    static constexpr int kPadding = 4;

    GlyphAtlas() : Texture({}) { Reset(kFirstSide); }

    /// Where the glyph now lies, in pixels; nothing when there is no room.
    std::optional<Rect> Add(const GlyphImage& glyph);
    /// Empties it, and doubles its sides unless they are at their largest.
    void StartOver() { Reset(std::min(2 * width(), kLargestSide)); }

    /// The bottom row first.
    const Bytes& coverage() const { return m_coverage; }
    /// For the graphics device: the first row written since the last call, and the one after the last.
    std::pair<int, int> TakeChangedRows() { return std::exchange(m_changedRows, {}); }

private:
    struct Shelf {
        int bottom;
        int height;
        int used;
    };

    void Reset(int side);
    Shelf* ShelfFor(int width, int height);

    Bytes m_coverage;
    std::vector<Shelf> m_shelves;
    std::pair<int, int> m_changedRows;
};

}  // namespace Zarn::Platform
