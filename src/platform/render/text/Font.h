#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/base/Event.h"
#include "platform/base/maths/Rect.h"
#include "platform/scene/Object.h"

namespace Zarn::Platform {

class GlyphAtlas;
class Texture;
class Typeface;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// One character at one size, in pixels from the pen on the base line.
struct Glyph {
    Rect place;  ///< Empty for white space. It includes a blank pixel on every side.
    Rect uv;
    float advance = 0;
};

/// A typeface, and the one texture that holds the glyphs asked of it so far, of all sizes. As an asset it is a ".ttf",
/// ".ttc" or ".otf" file. A character that it lacks comes from the default font. Main thread only.
class Font : public Object {
public:
    static constexpr int kMaxPixelSize = 300;

    /// Raised when a font's glyphs have moved in its texture, which happens when that is full. Every text laid out
    /// with that font before is stale then; see `atlasVersion`. It may come from inside `TextLayout::Build`, so
    /// listeners only take note.
    static inline Event<const Ref<Font>&> atlasRebuilt;

    explicit Font(std::unique_ptr<Typeface> face);
    ~Font() override;

    /// The package's font or, without one, the system's.
    static Ref<Font> Default();
    /// Raises `FormatError` unless `bytes` is a font file.
    static Ref<Font> Create(std::string bytes);

    /// Always the same object: white, with the coverage in alpha.
    Ref<Texture> texture();
    /// Rises before each `atlasRebuilt`.
    int atlasVersion() const { return m_atlasVersion; }

    /// Draws the glyph into the texture if it is not there yet.
    Glyph GetGlyph(char32_t character, int pixelSize, FontStyle style);
    // These three scale evenly with the size and leave the texture alone.
    float Advance(char32_t character, float size, FontStyle style);
    float Ascent(float size) const;
    float LineHeight(float size) const;

    static void Describe(TypeBuilder<Font>& type);

protected:
    void TearDown() override;

private:
    Typeface& FaceWith(char32_t character);
    GlyphAtlas& atlas();
    void AnnounceRebuild();

    std::unique_ptr<Typeface> m_face;
    Ref<GlyphAtlas> m_atlas;
    std::unordered_map<std::uint64_t, Glyph> m_glyphs;
    int m_atlasVersion = 0;
};

}  // namespace Zarn::Platform
