#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/text/Font.h"
#include "platform/render/text/Markup.h"

namespace Zarn::Platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
/// The point that an anchor means, from (0, 0) at the bottom left to (1, 1) at the top right.
Vector2 SharesOf(TextAnchor anchor);

enum class HorizontalWrapMode { Wrap, Overflow };
/// `Truncate` drops the lines that do not fit, but never the first.
enum class VerticalWrapMode { Truncate, Overflow };

/// Sizes and places are in the units of the text's node.
struct TextSettings {
    Ref<Font> font;  ///< None is the default font.
    float fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    Color color = Color::white();
    float lineSpacing = 1;
    bool richText = true;  ///< Reads the tags of `Markup`.
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool alignByGeometry = false;  ///< Aligns each line by its glyphs' outlines instead of their advances.
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool bestFit = false;  ///< Takes the largest whole size between the next two at which the text fits the area.
    int minSize = 10;
    int maxSize = 40;
    Rect area;
    float pixelsPerUnit = 1;  ///< How finely the glyphs are drawn. It does not change the layout.
};

/// Breaks a text into lines and places its glyphs: Latin text breaks between words, Chinese between any two
/// characters, except before closing and after opening punctuation. It keeps its memory from one text to the next.
/// Positions in the text count the characters that are shown, without the tags. Main thread only.
class TextLayout {
public:
    /// The size that the text needs at `fontSize`: wrapped at `wrapWidth`, or with only its own line breaks. An empty
    /// text is one line high. It draws no glyph.
    static Vector2 PreferredSize(std::string_view text, const TextSettings& settings,
                                 std::optional<float> wrapWidth = std::nullopt);

    void Build(std::string_view text, const TextSettings& settings);

    /// One quad (see `AppendQuad`) for each glyph, to be drawn with the font's texture.
    const std::vector<Vertex>& vertices() const { return m_vertices; }
    /// The font that was used, or none before the first `Build`.
    const Ref<Font>& font() const { return m_font; }
    /// Whether the glyphs have moved in the font's texture, or the font is gone, since `Build`.
    bool isStale() const;
    /// What best fit chose.
    float fontSizeUsed() const { return m_fontSize; }
    int characterCount() const { return static_cast<int>(m_markup.characters.size()); }

    /// The id of the link at `point`, if there is one.
    std::optional<std::string> LinkAt(Vector2 point) const;
    /// A rectangle without width, as high as its line, before the character at `position` or after the last.
    Rect CaretAt(int position) const;
    /// The position whose caret is nearest to `point`.
    int PositionAt(Vector2 point) const;

private:
    struct Line {
        std::size_t first = 0;
        std::size_t end = 0;  ///< Without its line break.
        float width = 0;      ///< Without the white space at its end.
        float ascent = 0;
        float height = 0;
        float left = 0;
        float top = 0;
    };

    void Read(std::string_view text, const TextSettings& settings);
    Vector2 BreakLines(const TextSettings& settings, float fontSize, std::optional<float> wrapWidth);
    void AddLine(std::size_t first, std::size_t end);
    float BestFit(const TextSettings& settings, std::optional<float> wrapWidth);
    float Height(const TextSettings& settings) const;
    void PlaceLines(const TextSettings& settings);
    void DrawLine(Line& line, const TextSettings& settings);
    float SizeOf(const Markup::Character& character) const;
    float PenAt(const Line& line, std::size_t position) const;

    Ref<Font> m_font;
    int m_atlasVersion = 0;
    float m_fontSize = 0;
    float m_tagScale = 1;  ///< How best fit changes the sizes that tags name.
    Markup m_markup;
    /// Of each character at a size of 1, measured once for the sizes that best fit tries.
    std::vector<float> m_unitAdvances;
    std::vector<float> m_advances;
    std::vector<Line> m_lines;
    std::vector<Vertex> m_vertices;
};

}  // namespace Zarn::Platform
