/*
 * Reads outlines through FreeType from a font file held in memory. Advances are cached for each
 * character as a share of the size, without style, while Draw sets the pixel size on the one face
 * and renders into its only glyph slot.
 */
#include "platform/render/text/Typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include "platform/base/Errors.h"
#include "platform/base/maths/Maths.h"

namespace Zarn::Platform {
namespace {

constexpr float kBoldWeight = 0.03f;  ///< How much thicker and wider a bold glyph is, as a share of the size.
// In 16.16 fixed point: x moves right by 0x3600 / 0x10000, about 0.21, of the height above the
// base line.
constexpr FT_Matrix kSlant{0x10000, 0x3600, 0, 0x10000};
constexpr int kSubpixels = 64;

bool IsBold(FontStyle style) {
    return style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
}

FT_Library NewLibrary() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) throw InvalidOperationError("The font library cannot start.");
    return library;
}

}  // namespace

// FreeType reads from m_bytes without copying it, so it is declared before m_library and outlives
// it. FT_Done_FreeType also frees the face, even if this constructor throws.
Typeface::Typeface(std::string fileBytes) : m_bytes(std::move(fileBytes)), m_library(NewLibrary(), &FT_Done_FreeType) {
    const auto* bytes = reinterpret_cast<const FT_Byte*>(m_bytes.data());
    if (FT_New_Memory_Face(m_library.get(), bytes, std::ssize(m_bytes), 0, &m_face) != 0 || !FT_IS_SCALABLE(m_face) ||
        m_face->units_per_EM == 0)
        throw FormatError("This is not a font file with outlines.");
}

// Characters that the font lacks are kept as well, with the index 0 that Has looks for.
const Typeface::Measures& Typeface::Measure(char32_t character) {
    const auto [entry, isNew] = m_measures.try_emplace(character);
    if (isNew) {
        const FT_UInt index = FT_Get_Char_Index(m_face, character);
        FT_Fixed advance = 0;
        FT_Get_Advance(m_face, index, FT_LOAD_NO_SCALE, &advance);
        entry->second = {index, static_cast<float>(advance) / m_face->units_per_EM};
    }
    return entry->second;
}

float Typeface::Advance(char32_t character, FontStyle style) {
    return Measure(character).advance + (IsBold(style) ? kBoldWeight : 0);
}

float Typeface::ascent() const {
    return static_cast<float>(m_face->ascender) / m_face->units_per_EM;
}

// The descender is normally negative: 800 and -200 in an em of 1000 give a height of 1.
float Typeface::lineHeight() const {
    return static_cast<float>(m_face->ascender - m_face->descender) / m_face->units_per_EM;
}

GlyphImage Typeface::Draw(char32_t character, int pixelSize, FontStyle style) {
    if (FT_Set_Pixel_Sizes(m_face, 0, pixelSize) != 0) return {};
    // Without hinting the shapes keep to the unscaled advances, and without bitmaps there is an
    // outline to embolden and slant.
    if (FT_Load_Glyph(m_face, Measure(character).index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return {};

    const FT_GlyphSlot glyph = m_face->glyph;
    // The strength is in 64ths of a pixel: at 50 pixels, 0.03 * 50 * 64 = 96, or 1.5 pixels.
    if (IsBold(style)) FT_Outline_Embolden(&glyph->outline, Maths::RoundToInt(kBoldWeight * pixelSize * kSubpixels));
    if (style == FontStyle::Italic || style == FontStyle::BoldAndItalic) FT_Outline_Transform(&glyph->outline, &kSlant);
    if (FT_Render_Glyph(glyph, FT_RENDER_MODE_NORMAL) != 0) return {};

    const FT_Bitmap& bitmap = glyph->bitmap;
    return {glyph->bitmap_left, glyph->bitmap_top, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
            bitmap.pitch,       bitmap.buffer};
}

}  // namespace Zarn::Platform
