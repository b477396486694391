/*
 * Hands out glyphs, drawing each into the font's atlas when it is first asked for and remembering
 * it by character, size and style. `GetGlyph` takes the image from this font's face, or from the
 * default font's for a character that is lacking. When the atlas is full it starts over, the
 * remembered glyphs are dropped and listeners are told.
 */
#include "platform/render/text/Font.h"

#include <algorithm>

#include "platform/base/Files.h"
#include "platform/device/Package.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/text/GlyphAtlas.h"
#include "platform/render/text/Typeface.h"
#include "platform/scene/loop/Engine.h"

namespace Zarn::Platform {
namespace {

struct DefaultFont : EngineService {
    Ref<Font> font;
};

/// With a blank pixel around it, so that its edges are filtered and not cut.
Rect Widened(const Rect& rect) {
    return {rect.x - 1, rect.y - 1, rect.width + 2, rect.height + 2};
}

}  // namespace

Font::Font(std::unique_ptr<Typeface> face) : m_face(std::move(face)) {}

Font::~Font() = default;

Ref<Font> Font::Default() {
    Ref<Font>& font = Engine::Service<DefaultFont>().font;
    if (!font) {
        const std::filesystem::path file = Package::fontFile();
        font = Create(Files::Read(file.empty() ? ZARN_SYSTEM_FONT : file));
        font->set_name("Default");
    }
    return font;
}

Ref<Font> Font::Create(std::string bytes) {
    return Make<Font>(std::make_unique<Typeface>(std::move(bytes)));
}

void Font::TearDown() {
    DestroyImmediate(m_atlas);
}

Ref<Texture> Font::texture() {
    return &atlas();
}

GlyphAtlas& Font::atlas() {
    if (!m_atlas) {
        m_atlas = Make<GlyphAtlas>();
        // Glyphs remembered without an atlas come from one that is gone, and their places in it
        // mean nothing now.
        if (!m_glyphs.empty()) AnnounceRebuild();
    }
    return *m_atlas;
}

void Font::AnnounceRebuild() {
    m_glyphs.clear();
    ++m_atlasVersion;
    // Raised last, so that listeners already see the new version.
    atlasRebuilt(this);
}

Typeface& Font::FaceWith(char32_t character) {
    // The default face is taken without a further test, so the search ends there even if it lacks
    // the character too.
    return m_face->Has(character) ? *m_face : *Default()->m_face;
}

Glyph Font::GetGlyph(char32_t character, int pixelSize, FontStyle style) {
    // Fetched before the lookup, because making a new atlas clears the glyphs that the lookup
    // would find.
    GlyphAtlas& atlas = this->atlas();
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // The style takes the lowest 2 bits, the size those from bit 2 and the character those from
    // bit 32. Size 20 in bold gives 20 * 4 + 1 = 81 in the lower half.
    const std::uint64_t key = std::uint64_t{character} << 32 | pixelSize << 2 | (static_cast<int>(style) & 3);
    if (const auto known = m_glyphs.find(key); known != m_glyphs.end()) return known->second;

    // A glyph without an image, such as a space, is remembered with this advance and empty
    // rectangles.
    Glyph glyph{.advance = Advance(character, static_cast<float>(pixelSize), style)};
    const GlyphImage image = FaceWith(character).Draw(character, pixelSize, style);
    // A damaged font can hold a glyph that no atlas has room for.
    if (image.width == 0 || image.height == 0 || std::max(image.width, image.height) > GlyphAtlas::kFirstSide)
        return m_glyphs[key] = glyph;

    std::optional<Rect> pixels = atlas.Add(image);
    if (!pixels) {
        atlas.StartOver();
        pixels = atlas.Add(image);
        // Comes before the new glyph is remembered, or it would be cleared along with the old
        // ones.
        AnnounceRebuild();
    }
    const Rect wide = Widened(pixels.value());
    // Read only now, since starting over may have doubled it.
    const auto side = static_cast<float>(atlas.width());
    glyph.uv = Rect::MinMax(wide.min() / side, wide.max() / side);
    // `top` is measured upwards from the base line: a top of 15 and a height of 20 put the lower
    // edge at -5, or -6 with the blank pixel.
    glyph.place = Widened(
        {static_cast<float>(image.left), static_cast<float>(image.top - image.height), pixels->width, pixels->height});
    return m_glyphs[key] = glyph;
}

float Font::Advance(char32_t character, float size, FontStyle style) {
    return FaceWith(character).Advance(character, style) * size;
}

float Font::Ascent(float size) const {
    return m_face->ascent() * size;
}

float Font::LineHeight(float size) const {
    return m_face->lineHeight() * size;
}

void Font::Describe(TypeBuilder<Font>& type) {
    ResetAtShutdown(atlasRebuilt);
    type.Base<Object>().StaticMethod("Default", &Font::Default);
}

}  // namespace Zarn::Platform
