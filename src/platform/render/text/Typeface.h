#pragma once

#include <span>
#include <string>
#include <unordered_map>

#include "platform/render/text/Font.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace Zarn::Platform {

/// A glyph's coverage, one byte per pixel, the top row first. It lasts until its typeface draws the next.
struct GlyphImage {
    int left = 0;  ///< From the pen.
    int top = 0;
    int width = 0;
    int height = 0;
    int pitch = 0;
    const std::uint8_t* pixels = nullptr;
};

/// The outlines in a font file. Its measures are for a size of 1.
class Typeface {
public:
    /// Raises `FormatError`.
    explicit Typeface(std::string fileBytes);

    bool Has(char32_t character) { return Measure(character).index != 0; }
    float Advance(char32_t character, FontStyle style);
    float ascent() const;
    float lineHeight() const;

    GlyphImage Draw(char32_t character, int pixelSize, FontStyle style);

private:
    struct Measures {
        unsigned index;
        float advance;
    };

    const Measures& Measure(char32_t character);

    std::string m_bytes;
    std::unique_ptr<FT_LibraryRec_, int (*)(FT_LibraryRec_*)> m_library;
    FT_FaceRec_* m_face = nullptr;  ///< The library owns it.
    std::unordered_map<char32_t, Measures> m_measures;
};

}  // namespace Zarn::Platform
