/*
 * Turns a marked-up text into quads in steps that each need the one before: Read measures the
 * characters at size 1, BreakLines scales those advances and cuts the lines, PlaceLines puts the
 * lines into the area, and DrawLine appends their glyphs. Best fit repeats only BreakLines. Carets
 * and link tests walk the same m_lines and m_advances, so they agree with what was drawn. y grows
 * upwards.
 */
#include "platform/render/text/TextLayout.h"

#include <algorithm>

#include "platform/base/maths/Maths.h"

namespace Zarn::Platform {
namespace {

/// Lets a text fit an area that was made exactly as large as its preferred size.
constexpr float kSlack = 0.01f;
constexpr float kSpacesPerTab = 4;

// White space never starts a new line by overflowing, and a line's width leaves it out at the end.
// '\n' is not counted here, since BreakLines ends a line at it.
bool IsSpace(char32_t code) {
    return code == ' ' || code == '\t' || code == '\r' || code == U'\u3000';
}

// The first range reaches the Hangul syllables, so Korean may break between any two syllables as
// well.
bool IsIdeographic(char32_t code) {
    return (code >= 0x2E80 && code <= 0xD7AF) || (code >= 0xF900 && code <= 0xFFEF) || code >= 0x20000;
}

/// In the order of their codes: every character of a text is looked up in both, for each size that best fit tries.
constexpr std::u32string_view kOpening = U"([{‘“〈《「『【（";
constexpr std::u32string_view kClosing = U"!%),.:;?]}’”…、。〉》」』】！％），：；？";
// binary_search needs sorted input, so a character added out of order stops the build here.
static_assert(std::ranges::is_sorted(kOpening) && std::ranges::is_sorted(kClosing));

// The prohibitions come first and win over the rest. In "a b" the only break is before the b,
// which leaves the space on the upper line. "well-known" may break after its hyphen, but "3-4" may
// not, as '4' is below 'A'.
bool CanBreakBetween(char32_t before, char32_t after) {
    if (IsSpace(after) || std::ranges::binary_search(kOpening, before) || std::ranges::binary_search(kClosing, after))
        return false;
    return IsSpace(before) || IsIdeographic(before) || IsIdeographic(after) || (before == '-' && after >= 'A');
}

}  // namespace

// Relies on the enumerators running in rows of three from the top left: MiddleRight is 5, so row 1
// and column 2, which gives (1, 0.5).
Vector2 SharesOf(TextAnchor anchor) {
    const int index = std::clamp(static_cast<int>(anchor), 0, static_cast<int>(TextAnchor::LowerRight));
    const auto [row, column] = std::div(index, 3);
    return {static_cast<float>(column) / 2, 1 - static_cast<float>(row) / 2};
}

// Stops before PlaceLines, so truncation does not lower the result. bestFit and horizontalOverflow
// are ignored; wrapWidth alone decides the wrapping.
Vector2 TextLayout::PreferredSize(std::string_view text, const TextSettings& settings, std::optional<float> wrapWidth) {
    TextLayout layout;
    layout.Read(text, settings);
    return layout.BreakLines(settings, settings.fontSize, wrapWidth);
}

void TextLayout::Build(std::string_view text, const TextSettings& settings) {
    Read(text, settings);
    std::optional<float> wrapWidth;
    if (settings.horizontalOverflow == HorizontalWrapMode::Wrap) wrapWidth = settings.area.width;
    // The lines are broken again after BestFit, because the last size it tried may be one that did
    // not fit.
    BreakLines(settings, settings.bestFit ? BestFit(settings, wrapWidth) : settings.fontSize, wrapWidth);
    PlaceLines(settings);

    // When the font's texture fills up on the way, the glyphs drawn before that have moved.
    constexpr int kMostAttempts = 4;
    // The version is noted before each pass, so a change during the pass shows in isStale() and
    // every quad is made again. The limit ends this for a text that changes the atlas each time.
    for (int attempt = 0; attempt < kMostAttempts && (attempt == 0 || isStale()); ++attempt) {
        m_atlasVersion = m_font->atlasVersion();
        m_vertices.clear();
        for (Line& line : m_lines) DrawLine(line, settings);
    }
    m_atlasVersion = m_font->atlasVersion();
}

bool TextLayout::isStale() const {
    return m_font.lifetime() && (!m_font || m_font->atlasVersion() != m_atlasVersion);
}

void TextLayout::Read(std::string_view text, const TextSettings& settings) {
    m_font = settings.font ? settings.font : Font::Default();
    m_markup.Read(text, {.color = settings.color, .style = settings.fontStyle}, settings.richText);
    m_unitAdvances.clear();
    for (const Markup::Character& each : m_markup.characters) {
        // The tab is tested first because it is below ' ' too. Other control characters take no
        // width, and max() has the font measure a space in their place.
        const float share = each.code == '\t' ? kSpacesPerTab : each.code < ' ' ? 0 : 1;
        m_unitAdvances.push_back(share * m_font->Advance(std::max(each.code, U' '), 1, each.style));
    }
}

float TextLayout::SizeOf(const Markup::Character& character) const {
    return character.size > 0 ? character.size * m_tagScale : m_fontSize;
}

Vector2 TextLayout::BreakLines(const TextSettings& settings, float fontSize, std::optional<float> wrapWidth) {
    m_fontSize = fontSize > 0 ? fontSize : 0;
    // Keeps tagged sizes in proportion: with a fontSize of 20 and a trial size of 30 the scale is
    // 1.5, so <size=10> is laid out at 15.
    m_tagScale = settings.fontSize > 0 ? m_fontSize / settings.fontSize : 1;
    const std::vector<Markup::Character>& characters = m_markup.characters;
    m_advances.clear();
    for (std::size_t at = 0; at < characters.size(); ++at)
        m_advances.push_back(m_unitAdvances[at] * SizeOf(characters[at]));

    m_lines.clear();
    std::size_t first = 0;
    std::size_t lastBreak = 0;
    float width = 0;
    for (std::size_t at = 0; at < characters.size();) {
        const char32_t code = characters[at].code;
        // lastBreak is not reset for a new line; it counts only while it is greater than first.
        if (at > first && CanBreakBetween(characters[at - 1].code, code)) lastBreak = at;
        // `at > first` leaves at least one character on each line, so the loop ends even if the
        // wrap width is 0.
        const bool overflows =
            wrapWidth && at > first && !IsSpace(code) && width + m_advances[at] > *wrapWidth + kSlack;
        if (code == '\n' || overflows) {
            // A word that is wider than the line is broken wherever it has to be.
            const std::size_t end = code != '\n' && lastBreak > first ? lastBreak : at;
            AddLine(first, end);
            // After an overflow the loop returns to the break and measures the word again on its
            // new line; after '\n' it steps over it. With advances of 1 and a wrap width of 4, "aa
            // bb" overflows at the last b, goes back to 3 and gives "aa " and "bb".
            first = at = code == '\n' ? end + 1 : end;
            width = 0;
        } else {
            width += m_advances[at++];
        }
    }
    // Runs for an empty text and after a final '\n' too, so m_lines has at least one line, which
    // max() here and back() in Height need.
    AddLine(first, characters.size());
    return {std::ranges::max(m_lines, {}, &Line::width).width, Height(settings)};
}

void TextLayout::AddLine(std::size_t first, std::size_t end) {
    Line line{first, end};
    // An empty line is as high as the text's own size. Others start from 0, so a line of small
    // tagged characters can be lower than that.
    float size = first == end ? m_fontSize : 0;
    float pen = 0;
    for (std::size_t at = first; at < end; ++at) {
        size = std::max(size, SizeOf(m_markup.characters[at]));
        pen += m_advances[at];
        if (!IsSpace(m_markup.characters[at].code)) line.width = pen;
    }
    line.ascent = m_font->Ascent(size);
    line.height = m_font->LineHeight(size);
    m_lines.push_back(line);
}

// The last line counts without spacing: three lines of 10 with a lineSpacing of 1.5 need 15 + 15 +
// 10 = 40.
float TextLayout::Height(const TextSettings& settings) const {
    float height = m_lines.back().height;
    for (std::size_t index = 0; index + 1 < m_lines.size(); ++index)
        height += m_lines[index].height * settings.lineSpacing;
    return height;
}

float TextLayout::BestFit(const TextSettings& settings, std::optional<float> wrapWidth) {
    int fitting = std::clamp(settings.minSize, 1, Font::kMaxPixelSize);
    int most = std::clamp(settings.maxSize, fitting, Font::kMaxPixelSize);
    while (fitting < most) {
        // Rounds up so that the range always shrinks: from 10 to 13 it tries 12, and if that fits,
        // 13. Rounded down, 12 and 13 would give 12 forever. The smallest size is returned even if
        // it does not fit.
        const int size = (fitting + most + 1) / 2;
        const Vector2 needed = BreakLines(settings, static_cast<float>(size), wrapWidth);
        if (needed.x <= settings.area.width + kSlack && needed.y <= settings.area.height + kSlack) {
            fitting = size;
        } else {
            most = size - 1;
        }
    }
    return static_cast<float>(fitting);
}

void TextLayout::PlaceLines(const TextSettings& settings) {
    const Rect& area = settings.area;
    float drop = 0;
    for (std::size_t index = 0; index < m_lines.size(); ++index) {
        const bool isCut = drop + m_lines[index].height > area.height + kSlack;
        // Cut before Height is taken below, so that only the lines that stay are aligned.
        if (index > 0 && isCut && settings.verticalOverflow == VerticalWrapMode::Truncate) {
            m_lines.resize(index);
            break;
        }
        m_lines[index].top = -drop;
        drop += m_lines[index].height * settings.lineSpacing;
    }

    const Vector2 shares = SharesOf(settings.alignment);
    const float height = Height(settings);
    for (Line& line : m_lines) {
        // Until here the tops count down from 0. In an area from 0 to 100, a block 40 high in the
        // middle is raised by 40 + 60 * 0.5 = 70 and covers 70 down to 30.
        line.top += area.y + height + (area.height - height) * shares.y;
        line.left = area.x + (area.width - line.width) * shares.x;
    }
}

void TextLayout::DrawLine(Line& line, const TextSettings& settings) {
    const float density = settings.pixelsPerUnit > 0 ? settings.pixelsPerUnit : 1;
    // Rounds to whole pixels: at a density of 2, 3.3 becomes 7 / 2 = 3.5.
    const auto snapped = [density](float place) { return std::round(place * density) / density; };
    const std::size_t firstVertex = m_vertices.size();
    const float baseLine = snapped(line.top - line.ascent);
    float pen = line.left;
    for (std::size_t at = line.first; at < line.end; pen += m_advances[at++]) {
        const Markup::Character& character = m_markup.characters[at];
        if (character.code < ' ' || IsSpace(character.code)) continue;

        const float size = SizeOf(character);
        // A size of 14 at a density of 2 is drawn with 28 pixels and scaled by 1 / 2, so the
        // density changes the sharpness and not the size.
        const int pixelSize = std::clamp(Maths::RoundToInt(size * density), 1, Font::kMaxPixelSize);
        const Glyph glyph = m_font->GetGlyph(character.code, pixelSize, character.style);
        if (glyph.place.width == 0) continue;
        // Pixel for pixel, which is sharpest, unless the size is beyond what the font draws.
        const float scale = pixelSize < Font::kMaxPixelSize ? 1 / density : size / static_cast<float>(pixelSize);
        const Vector2 origin{snapped(pen), baseLine};
        AppendQuad(m_vertices, Rect::MinMax(origin + glyph.place.min() * scale, origin + glyph.place.max() * scale),
                   glyph.uv, Color32::From(character.color));
    }
    if (!settings.alignByGeometry || m_vertices.size() == firstVertex) return;

    const std::span<Vertex> drawn = std::span(m_vertices).subspan(firstVertex);
    const auto [leftmost, rightmost] =
        std::ranges::minmax(drawn, {}, [](const Vertex& each) { return each.position.x; });
    const float share = SharesOf(settings.alignment).x;
    // If the outlines run from 52 to 97 and the area ends at 100, right alignment shifts the line
    // by 3.
    const float shift = snapped(settings.area.x + settings.area.width * share -
                                Maths::Lerp(leftmost.position.x, rightmost.position.x, share));
    for (Vertex& vertex : drawn) vertex.position.x += shift;
    // Carets and links start from here and must follow the glyphs. Another pass starts from the
    // moved line and finds a shift of about 0.
    line.left += shift;
}

float TextLayout::PenAt(const Line& line, std::size_t position) const {
    float pen = line.left;
    for (std::size_t at = line.first; at < std::min(position, line.end); ++at) pen += m_advances[at];
    return pen;
}

std::optional<std::string> TextLayout::LinkAt(Vector2 point) const {
    for (const Line& line : m_lines) {
        float pen = line.left;
        for (std::size_t at = line.first; at < line.end; pen += m_advances[at++]) {
            const int link = m_markup.characters[at].link;
            const Rect cell{pen, line.top - line.height, m_advances[at], line.height};
            if (link != Markup::kNoLink && cell.Contains(point)) return m_markup.links[link];
        }
    }
    return std::nullopt;
}

Rect TextLayout::CaretAt(int position) const {
    if (m_lines.empty()) return {};
    const auto at = static_cast<std::size_t>(std::max(position, 0));
    // Finds the last line that starts at or before the position, so a position at a wrap belongs
    // to the start of the lower line. The first line starts at 0, so prev() is valid.
    const Line& line = *std::prev(std::ranges::upper_bound(m_lines, at, {}, &Line::first));
    return {PenAt(line, at), line.top - line.height, 0, line.height};
}

int TextLayout::PositionAt(Vector2 point) const {
    if (m_lines.empty()) return 0;
    // The search leaves out the last line, which is then the answer for any point further down.
    const auto line = std::find_if(m_lines.begin(), m_lines.end() - 1,
                                   [&](const Line& each) { return point.y >= each.top - each.height; });
    std::size_t at = line->first;
    // Passes a character once the point is beyond its middle: with an advance of 10, 4 stays
    // before it and 6 goes after it.
    for (float pen = line->left; at < line->end && point.x > pen + m_advances[at] / 2;) pen += m_advances[at++];
    return static_cast<int>(at);
}

}  // namespace Zarn::Platform
